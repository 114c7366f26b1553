// ObjImport: a modeller's OBJ file (and its materials) as the triangles of a level.
#include "toolkit/ObjImport.h"

#include "assets/DataFile.h"
#include "course/TriangleShape.h"
#include "diagnostics/ShownBytes.h"
#include "game/NumberReader.h"
#include "toolkit/CourseMarkers.h"
#include "toolkit/ImportedFaces.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string_view>
#include <tiny_obj_loader.h>

namespace
{

/// The most corners the loader reads of one face.
constexpr size_t kMostCorners = 255;

/// The longest corner the import reads, "-2147483648/-2147483648/-2147483648", and a space.
constexpr size_t kMostCornerBytes = 36;

/// The longest statement line: a face of kMostCorners of the longest corners, after "f ".
/// Longer lines are refused by their length, before the loader splits them into corners.
constexpr size_t kMostLineBytes = 2 + kMostCorners * kMostCornerBytes;

/// Quoted bytes of the file in a message: as many as a word of a data file shows.
constexpr size_t kMostShownBytes = 64;

/// Where one face statement stands in the file, how many corners it lists, and the marker it
/// draws (with the line of the o or g statement naming it), if any.
struct FaceLine
{
    int line;
    size_t corners;
    std::string marker;
    int markerLine;
};

/// The marker an o or g statement names: its one name, when that is a marker's.
struct NamedMarker
{
    std::string name;
    int line = 0;
};

/// A statement that names something, for the messages about what it names.
struct NamedLine
{
    int line;
    std::vector<std::string> names;
};

/// What the import reads of the file itself, before the loader sees it: every vertex, read
/// exactly as the game reads a number, and the lines of the statements the loader gives
/// without their lines.
struct Statements
{
    std::vector<Vector3> vertices;
    std::vector<FaceLine> faces;
    std::vector<NamedLine> materialFiles;
    std::vector<NamedLine> materialUses;
    /// The markers the latest o statement, and the latest g statement since, name.
    NamedMarker object;
    NamedMarker group;
};

/// The statements of the format that say nothing about a course's triangles: normals,
/// texture coordinates, groups, smoothing, lines, points and the free-form geometry, which the
/// loader ignores too.
constexpr std::string_view kIgnoredStatements[] = {
    "vt",        "vn",    "vp",    "o",     "g",        "s",       "mg",     "l",      "p",
    "cstype",    "deg",   "bmat",  "step",  "curv",     "curv2",   "surf",   "parm",   "trim",
    "hole",      "scrv",  "sp",    "end",   "con",      "lod",     "usemap", "maplib", "shadow_obj",
    "trace_obj", "ctech", "stech", "bevel", "c_interp", "d_interp"};

/// The words of a line, split at spaces and tabs as the loader splits them.
std::vector<std::string_view> wordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (true)
    {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos)
        {
            return words;
        }
        const size_t stop = std::min(line.find_first_of(" \t", at), line.size());
        words.push_back(line.substr(at, stop - at));
        at = stop;
    }
}

/// A quoted word of the file, made safe for a one-line message.
std::string quoted(std::string_view word)
{
    // A piece at a time: GCC 12 warns of an overlap, wrongly, in "literal" + std::string&&.
    std::string shown = "\"";
    shown += shownBytes(word, kMostShownBytes);
    shown += '"';
    return shown;
}

/// One part of a corner, such as the 12 of 12/4/7: a whole number other than 0 that fits in
/// the loader's int, with a sign or none. An empty part (the texture's of 12//7) is allowed
/// where `optional`.
bool isIndex(std::string_view part, bool optional)
{
    if (part.empty())
    {
        return optional;
    }
    // from_chars takes a minus sign but no plus sign; the loader takes either.
    const std::string_view digits = part[0] == '+' ? part.substr(1) : part;
    if (digits.empty() || (part[0] == '+' && digits[0] == '-'))
    {
        return false;
    }
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    return error == std::errc() && stop == end && value != 0;
}

/// A corner as the loader reads one: V, V/T, V//N or V/T/N.
bool isCorner(std::string_view corner)
{
    const size_t first = corner.find('/');
    if (first == std::string_view::npos)
    {
        return isIndex(corner, false);
    }
    const size_t second = corner.find('/', first + 1);
    const std::string_view texture =
        corner.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
    if (second == std::string_view::npos)
    {
        return isIndex(corner.substr(0, first), false) && isIndex(texture, false);
    }
    const std::string_view normal = corner.substr(second + 1);
    return isIndex(corner.substr(0, first), false) && isIndex(texture, true) &&
           normal.find('/') == std::string_view::npos && isIndex(normal, false);
}

/// Reads one statement line; returns the reason it cannot be read, or nothing.
std::optional<std::string> readStatement(std::string_view line, int number,
                                         const ImportOptions& options, Statements& statements)
{
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#')
    {
        return std::nullopt;
    }
    // Before the line is split: a long line of corners would take many times its bytes.
    if (line.size() > kMostLineBytes)
    {
        return "a line of " + std::to_string(line.size()) + " bytes, more than the " +
               std::to_string(kMostLineBytes) + " a face of " + std::to_string(kMostCorners) +
               " corners can take";
    }
    if (line.find('\0') != std::string_view::npos)
    {
        return "a byte 0 in a statement line";
    }
    const std::vector<std::string_view> words = wordsOf(line);
    const std::string_view keyword = words[0];
    if (keyword == "v")
    {
        // x y z, then perhaps a weight or a colour, which the import does not use.
        if (words.size() < 4 || words.size() > 8)
        {
            return std::string("a vertex is v X Y Z with three numbers");
        }
        float coordinates[3];
        for (size_t at = 1; at < words.size(); ++at)
        {
            const std::string_view word = words[at];
            const NumberScan scan = NumberReader::scanFloat(word);
            if (word.size() > NumberReader::kMaxNumberLength)
            {
                return "number " + quoted(word) + " is longer than " +
                       std::to_string(NumberReader::kMaxNumberLength) + " characters";
            }
            if (scan.length != word.size() || scan.length == 0)
            {
                return quoted(word) + " is not a number";
            }
            if (!scan.converted)
            {
                return "number " + quoted(word) + " lies beyond the float range";
            }
            if (at <= 3)
            {
                coordinates[at - 1] = scan.real * options.scale;
                // The level reader's own bound, said here with the OBJ line.
                if (!(std::fabs(coordinates[at - 1]) <= kMaxCoordinate))
                {
                    char most[32];
                    std::snprintf(most, sizeof most, "%g", static_cast<double>(kMaxCoordinate));
                    return "coordinate " + quoted(word) +
                           (options.scale == 1.0f ? "" : " times --scale") + " lies beyond " +
                           most + " of 0, farther than a course may reach";
                }
            }
        }
        const float x = coordinates[0], y = coordinates[1], z = coordinates[2];
        statements.vertices.push_back(options.zUp ? Vector3(x, z, -y) : Vector3(x, y, z));
        return std::nullopt;
    }
    if (keyword == "f" || keyword == "l" || keyword == "p")
    {
        for (size_t at = 1; at < words.size(); ++at)
        {
            if (!isCorner(words[at]))
            {
                return "corner " + quoted(words[at]) +
                       " is not V, V/T, V//N or V/T/N, whole numbers other than 0 that fit in "
                       "32 bits";
            }
        }
        if (keyword == "f")
        {
            // The group's marker, if it names one, else the object's.
            const NamedMarker& marker =
                statements.group.name.empty() ? statements.object : statements.group;
            statements.faces.push_back({number, words.size() - 1, marker.name, marker.line});
        }
        return std::nullopt;
    }
    if (keyword == "o" || keyword == "g")
    {
        const NamedMarker named{words.size() == 2 && CourseMarkers::isMarker(words[1])
                                    ? std::string(words[1])
                                    : std::string(),
                                number};
        if (keyword == "o")
        {
            statements.object = named;
        }
        statements.group = keyword == "g" ? named : NamedMarker{};
        return std::nullopt;
    }
    if (keyword == "mtllib" || keyword == "usemtl")
    {
        NamedLine named{number, {}};
        for (size_t at = 1; at < words.size(); ++at)
        {
            named.names.emplace_back(words[at]);
        }
        (keyword == "mtllib" ? statements.materialFiles : statements.materialUses)
            .push_back(std::move(named));
        return std::nullopt;
    }
    if (std::find(std::begin(kIgnoredStatements), std::end(kIgnoredStatements), keyword) ==
        std::end(kIgnoredStatements))
    {
        return quoted(keyword) + " is no statement of an OBJ file";
    }
    return std::nullopt;
}

/// Reads every line as the loader splits them (at \n, \r\n or \r). Returns nothing, with
/// the reason naming the line in `messages`, for a line the import cannot read exactly.
std::optional<Statements> readStatements(const std::string& text, const std::string& shownPath,
                                         const ImportOptions& options,
                                         std::vector<std::string>& messages)
{
    Statements statements;
    const std::string_view all(text);
    int number = 0;
    for (size_t at = 0; at < all.size();)
    {
        const size_t stop = std::min(all.find_first_of("\r\n", at), all.size());
        ++number;
        if (const std::optional<std::string> problem =
                readStatement(all.substr(at, stop - at), number, options, statements))
        {
            messages.push_back(shownPath + ":" + std::to_string(number) + ": " + *problem);
            return std::nullopt;
        }
        at = stop + (stop + 1 < all.size() && all[stop] == '\r' && all[stop + 1] == '\n' ? 2 : 1);
    }
    return statements;
}

/// The first line of `named` that names `name`, as "PATH:LINE: ", or "PATH: ".
std::string placeNaming(const std::string& shownPath, const std::vector<NamedLine>& named,
                        const std::string& name)
{
    for (const NamedLine& line : named)
    {
        if (std::find(line.names.begin(), line.names.end(), name) != line.names.end())
        {
            return shownPath + ":" + std::to_string(line.line) + ": ";
        }
    }
    return shownPath + ": ";
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// Reads the material files an OBJ names as every data file is read: a FIFO, a device or a
/// folder in their place is refused rather than waited on. Says in `messages` what it could
/// not read, and keeps the files it read.
class CheckedMaterialReader : public tinyobj::MaterialReader
{
public:
    CheckedMaterialReader(std::string folder, const std::string& shownPath,
                          const std::vector<NamedLine>& materialFiles,
                          std::vector<std::string>& messages)
        : folder_(std::move(folder))
        , shownPath_(shownPath)
        , materialFiles_(materialFiles)
        , messages_(messages)
    {
    }

    bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                    std::map<std::string, int>* names, std::string* /*warning*/,
                    std::string* error) override
    {
        const std::string path = folder_.empty() ? name : folder_ + "/" + name;
        DataFile file(path);
        std::string text;
        if (!file.isOpen() || !file.readAll(text, NumberReader::kMaxFileBytes))
        {
            failed_ = true;
            messages_.push_back(placeNaming(shownPath_, materialFiles_, name) + "material file " +
                                quoted(name) + " " +
                                (file.isMissing() ? "is not beside the OBJ file" : file.problem()) +
                                "; its materials are drawn as grass");
            return false;
        }
        read_.push_back(path);
        std::istringstream in(text);
        // The library's warnings here are of transparency only, which a course does not use.
        std::string ignored;
        tinyobj::LoadMtl(names, materials, &in, &ignored, error);
        return true;
    }

    /// The material files read, by their paths.
    const std::vector<std::string>& read() const { return read_; }
    /// True once a material file could not be read.
    bool failed() const { return failed_; }

private:
    std::string folder_;
    const std::string& shownPath_;
    const std::vector<NamedLine>& materialFiles_;
    std::vector<std::string>& messages_;
    std::vector<std::string> read_;
    bool failed_ = false;
};

bool isGrass(const tinyobj::material_t& material)
{
    const std::string texture = material.diffuse_texname;
    const size_t slash = texture.find_last_of("/\\");
    const std::string file =
        lowered(slash == std::string::npos ? texture : texture.substr(slash + 1));
    return lowered(material.name).rfind("grass", 0) == 0 || file == "grass.bmp";
}

Vector3 colourOf(const std::vector<tinyobj::material_t>& materials, int material)
{
    if (material < 0 || static_cast<size_t>(material) >= materials.size())
    {
        return {0.0f, TriangleShape::kGrassGreen, 0.0f};
    }
    const tinyobj::material_t& found = materials[static_cast<size_t>(material)];
    if (isGrass(found))
    {
        return {found.diffuse[0], TriangleShape::kGrassGreen, found.diffuse[2]};
    }
    return {found.diffuse[0], found.diffuse[1], found.diffuse[2]};
}

/// The number after "line" in one of the loader's warnings, or 0.
int warnedLine(const std::string& warning)
{
    const size_t at = warning.find("line");
    int line = 0;
    if (at != std::string::npos)
    {
        const size_t digits = warning.find_first_of("0123456789", at);
        if (digits != std::string::npos)
        {
            std::from_chars(warning.data() + digits, warning.data() + warning.size(), line);
        }
    }
    return line;
}

/// tinyobjloader's warnings in the tools' own words, one line each, with the OBJ line where
/// the warning gives one or the import knows it. Left out are those said better here: faces
/// of fewer than three corners and corners beyond the vertex list are named with their own
/// line, a material file that cannot be read is named as it is read (and its materials are
/// not named again), and texture and normal indices are never used.
void addWarnings(const std::string& shownPath, const Statements& statements,
                 const std::string& text, bool materialFileFailed,
                 std::vector<std::string>& messages)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        line.erase(0, line.find_first_not_of(" \t."));
        const int number = warnedLine(line);
        const std::string place =
            number > 0 ? shownPath + ":" + std::to_string(number) + ": " : shownPath + ": ";
        const size_t open = line.find("[ '");
        const size_t close = line.rfind("' ]");
        if (line.empty() || line.rfind("Degenerated face found", 0) == 0 ||
            line.find("indices out of bounds") != std::string::npos ||
            line.rfind("Failed to load material file", 0) == 0 ||
            line.rfind("Face with invalid vertex index", 0) == 0)
        {
            continue;
        }
        if (line.rfind("material [", 0) == 0 && open != std::string::npos &&
            close != std::string::npos && close > open)
        {
            if (materialFileFailed)
            {
                continue;
            }
            const std::string name = line.substr(open + 3, close - open - 3);
            messages.push_back(placeNaming(shownPath, statements.materialUses, name) + "material " +
                               quoted(name) +
                               " is in no material file the OBJ names; its faces are drawn as "
                               "grass");
        }
        else if (line.rfind("Looks like empty filename for mtllib", 0) == 0)
        {
            messages.push_back(place + "mtllib names no file");
        }
        else if (line.rfind("Empty group name", 0) == 0)
        {
            messages.push_back(place + "g names no group");
        }
        else
        {
            messages.push_back(place +
                               "the OBJ reader warns: " + shownBytes(line, kMostShownBytes));
        }
    }
}

} // namespace

std::optional<Level> importObj(const std::string& path, const ImportOptions& options,
                               std::vector<std::string>& messages, TriangleOrigins& origins,
                               std::vector<std::string>* materialFiles, CourseMarkers* markers)
{
    DataFile file(path);
    std::string text;
    if (!file.isOpen() || !file.readAll(text, NumberReader::kMaxFileBytes))
    {
        messages.push_back(shownBytes(path, path.size()) + ": " + file.problem());
        return std::nullopt;
    }
    return importObjText(text, path, options, messages, origins, materialFiles, markers);
}

std::optional<Level> importObjText(const std::string& text, const std::string& path,
                                   const ImportOptions& options, std::vector<std::string>& messages,
                                   TriangleOrigins& origins,
                                   std::vector<std::string>* materialFiles, CourseMarkers* found)
{
    CourseMarkers unused;
    CourseMarkers& markers = found ? *found : unused;
    // The path as the user gave it, but never a byte that could steer the terminal.
    const std::string shownPath = shownBytes(path, path.size());
    const std::optional<Statements> statements = readStatements(text, shownPath, options, messages);
    if (!statements)
    {
        return std::nullopt;
    }
    // The loader counts a face's corners in a byte: a longer face would come out garbled.
    for (const FaceLine& face : statements->faces)
    {
        if (face.corners > kMostCorners)
        {
            messages.push_back(shownPath + ":" + std::to_string(face.line) + ": a face of " +
                               std::to_string(face.corners) + " corners; split it into faces of " +
                               "at most " + std::to_string(kMostCorners));
            return std::nullopt;
        }
    }
    if (statements->faces.empty())
    {
        messages.push_back(shownPath + ": has no faces; a course is made of an OBJ's faces");
        return std::nullopt;
    }
    // Materials are looked for beside the OBJ, as modellers write them.
    const size_t slash = path.find_last_of('/');
    CheckedMaterialReader materialReader(slash == std::string::npos ? "" : path.substr(0, slash),
                                         shownPath, statements->materialFiles, messages);
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warning;
    std::string error;
    std::istringstream obj(text);
    // The corners are split here, in a fan kept in the file's order; no vertex colours.
    if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warning, &error, &obj, &materialReader,
                          false, false))
    {
        // Every line has been read above, so this is the loader's own refusal.
        const int line = warnedLine(error);
        messages.push_back(shownPath + (line > 0 ? ":" + std::to_string(line) : "") +
                           ": the OBJ reader cannot read it: " +
                           shownBytes(error.substr(0, error.find('\n')), kMostShownBytes));
        return std::nullopt;
    }
    if (materialFiles)
    {
        *materialFiles = materialReader.read();
    }
    for (const tinyobj::material_t& material : materials)
    {
        if (!std::all_of(std::begin(material.diffuse), std::end(material.diffuse),
                         [](tinyobj::real_t value) { return std::isfinite(value); }))
        {
            messages.push_back(placeNaming(shownPath, statements->materialUses, material.name) +
                               "material " + quoted(material.name) +
                               " has a colour (Kd) beyond the float range");
            return std::nullopt;
        }
    }
    // The loader drops faces of fewer than three corners (with a warning of its own, which
    // names no line): these get a line here, and the rest line up with the loader's faces.
    std::vector<const FaceLine*> kept;
    for (const FaceLine& face : statements->faces)
    {
        if (face.corners < 3)
        {
            messages.push_back(shownPath + ":" + std::to_string(face.line) + ": a face of " +
                               std::to_string(face.corners) +
                               (face.corners == 1 ? " corner" : " corners") + "; left out");
        }
        else
        {
            kept.push_back(&face);
        }
    }
    addWarnings(shownPath, *statements, warning, materialReader.failed(), messages);

    // The vertices as read above, exactly as the game reads a number; the loader reads the
    // same lines, so its faces index these.
    if (attrib.vertices.size() != 3 * statements->vertices.size())
    {
        messages.push_back(shownPath + ": the OBJ reader finds " +
                           std::to_string(attrib.vertices.size() / 3) + " vertices, the import " +
                           std::to_string(statements->vertices.size()));
        return std::nullopt;
    }
    Level level;
    level.vertices = statements->vertices;
    const int vertexCount = static_cast<int>(level.vertices.size());

    ImportedFaces faces(level, origins, options.doubleSided, messages);
    size_t faceNumber = 0;
    size_t withoutMaterial = 0;
    for (const tinyobj::shape_t& shape : shapes)
    {
        size_t first = 0;
        for (size_t face = 0; face < shape.mesh.num_face_vertices.size(); ++face, ++faceNumber)
        {
            const size_t corners = shape.mesh.num_face_vertices[face];
            const FaceLine* line = faceNumber < kept.size() ? kept[faceNumber] : nullptr;
            const std::string place =
                shownPath + ":" +
                (line ? std::to_string(line->line) : "face " + std::to_string(faceNumber + 1)) +
                ": ";
            std::vector<int> indices;
            for (size_t corner = 0; corner < corners; ++corner)
            {
                indices.push_back(shape.mesh.indices[first + corner].vertex_index);
            }
            first += corners;
            if (std::any_of(indices.begin(), indices.end(),
                            [&](int index) { return index < 0 || index >= vertexCount; }))
            {
                messages.push_back(place + "the face uses a vertex beyond the " +
                                   std::to_string(vertexCount) + " listed; left out");
                continue;
            }
            if (line && !line->marker.empty())
            {
                markers.add(line->marker, line->markerLine, indices, level,
                            shownPath + ":" + std::to_string(line->markerLine));
                continue;
            }
            const int material = shape.mesh.material_ids[face];
            if (material < 0 || static_cast<size_t>(material) >= materials.size())
            {
                ++withoutMaterial;
            }
            faces.add(indices, colourOf(materials, material), place.substr(0, place.size() - 2));
        }
    }
    // A material file that could not be read has said its faces are grass already.
    if (withoutMaterial > 0 && !materialReader.failed())
    {
        messages.push_back(shownPath + ": " + std::to_string(withoutMaterial) +
                           (withoutMaterial == 1 ? " face has" : " faces have") +
                           " no material; drawn as grass");
    }
    if (faces.refused() > 0)
    {
        return std::nullopt;
    }
    if (level.triangles.empty())
    {
        messages.push_back(shownPath + ": no face gives a triangle the ball can land on");
        return std::nullopt;
    }
    markers.leaveOut(level);
    return level;
}
