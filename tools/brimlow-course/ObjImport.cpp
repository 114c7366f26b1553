// ObjImport: a modeller's OBJ file (and its materials) as the triangles of a level.
#include "tools/brimlow-course/ObjImport.h"

#include "assets/DataFile.h"
#include "course/TriangleShape.h"
#include "game/NumberReader.h"
#include "tools/brimlow-course/ImportedFaces.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <tiny_obj_loader.h>

namespace
{

/// The most corners the loader reads of one face.
constexpr size_t kMostCorners = 255;

/// Where one face statement stands in the file, and how many corners it lists.
struct FaceLine
{
    int line;
    size_t corners;
};

/// The line of every face statement, in file order. tinyobjloader gives no lines, so the file
/// is split into lines as it splits it (at \n, \r\n or \r) and the statements starting with
/// "f" are counted; the corners themselves are left to the loader.
std::vector<FaceLine> faceLines(const std::string& text)
{
    std::istringstream in(text);
    std::vector<FaceLine> faces;
    std::string line;
    int number = 0;
    const auto finish = [&] {
        ++number;
        const size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line[start] == 'f' && start + 1 < line.size() &&
            (line[start + 1] == ' ' || line[start + 1] == '\t'))
        {
            std::istringstream words(line.substr(start + 1));
            std::string word;
            size_t corners = 0;
            while (words >> word)
            {
                ++corners;
            }
            faces.push_back({number, corners});
        }
        line.clear();
    };
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get())
    {
        if (c == '\n')
        {
            finish();
        }
        else if (c == '\r')
        {
            if (in.peek() == '\n')
            {
                in.get();
            }
            finish();
        }
        else
        {
            line += static_cast<char>(c);
        }
    }
    if (!line.empty())
    {
        finish();
    }
    return faces;
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// Reads the material files an OBJ names as every data file is read: a FIFO, a device or a
/// folder in their place is refused rather than waited on.
class CheckedMaterialReader : public tinyobj::MaterialReader
{
public:
    explicit CheckedMaterialReader(std::string folder)
        : folder_(std::move(folder))
    {
    }

    bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                    std::map<std::string, int>* names, std::string* warning,
                    std::string* error) override
    {
        const std::string path = folder_.empty() ? name : folder_ + "/" + name;
        DataFile file(path);
        std::string text;
        if (!file.isOpen() || !file.readAll(text, NumberReader::kMaxFileBytes))
        {
            // The loader's own wording for a missing file, which the messages rely on.
            *warning +=
                file.isMissing()
                    ? "Material file [ " + name + " ] not found in a path : " + folder_ + "\n"
                    : "Material file [ " + name + " ] " + file.problem() + "\n";
            return false;
        }
        std::istringstream in(text);
        tinyobj::LoadMtl(names, materials, &in, warning, error);
        return true;
    }

private:
    std::string folder_;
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

/// tinyobjloader's warnings, one line each, without its blank lines and without those said
/// better here: faces of fewer than three corners and corners beyond the vertex list are
/// named with their own line, and texture and normal indices are never used.
void addWarnings(const std::string& path, const std::string& text,
                 std::vector<std::string>& messages)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        line.erase(0, line.find_first_not_of(" \t."));
        if (!line.empty() && line.rfind("Degenerated face found", 0) != 0 &&
            line.find("indices out of bounds") == std::string::npos)
        {
            messages.push_back(path + ": " + line);
        }
    }
}

} // namespace

std::optional<Level> importObj(const std::string& path, const ImportOptions& options,
                               std::vector<std::string>& messages, TriangleOrigins& origins)
{
    DataFile file(path);
    std::string text;
    if (!file.isOpen() || !file.readAll(text, NumberReader::kMaxFileBytes))
    {
        messages.push_back(path + ": " + file.problem());
        return std::nullopt;
    }
    // Materials are looked for beside the OBJ, as modellers write them.
    const size_t slash = path.find_last_of('/');
    CheckedMaterialReader materialReader(slash == std::string::npos ? "" : path.substr(0, slash));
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
        std::string why = error;
        while (!why.empty() && (why.back() == '\n' || why.back() == '.'))
        {
            why.pop_back();
        }
        messages.push_back(path + ": " + (why.empty() ? "cannot be read" : why));
        return std::nullopt;
    }
    const std::vector<FaceLine> statements = faceLines(text);
    // The loader counts a face's corners in a byte: a longer face would come out garbled.
    for (const FaceLine& face : statements)
    {
        if (face.corners > kMostCorners)
        {
            messages.push_back(path + ":" + std::to_string(face.line) + ": a face of " +
                               std::to_string(face.corners) + " corners; split it into faces of " +
                               "at most " + std::to_string(kMostCorners));
            return std::nullopt;
        }
    }
    // The loader drops faces of fewer than three corners (with a warning of its own, which
    // names no line): these get a line here, and the rest line up with the loader's faces.
    std::vector<int> lines;
    for (const FaceLine& face : statements)
    {
        if (face.corners < 3)
        {
            messages.push_back(path + ":" + std::to_string(face.line) + ": a face of " +
                               std::to_string(face.corners) +
                               (face.corners == 1 ? " corner" : " corners") + "; left out");
        }
        else
        {
            lines.push_back(face.line);
        }
    }
    addWarnings(path, warning, messages);

    Level level;
    const std::vector<tinyobj::real_t>& coordinates = attrib.vertices;
    for (size_t at = 0; at + 2 < coordinates.size(); at += 3)
    {
        const float x = coordinates[at] * options.scale;
        const float y = coordinates[at + 1] * options.scale;
        const float z = coordinates[at + 2] * options.scale;
        level.vertices.push_back(options.zUp ? Vector3(x, z, -y) : Vector3(x, y, z));
    }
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
            const std::string place =
                path + ":" +
                (faceNumber < lines.size() ? std::to_string(lines[faceNumber])
                                           : "face " + std::to_string(faceNumber + 1)) +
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
            const int material = shape.mesh.material_ids[face];
            if (material < 0 || static_cast<size_t>(material) >= materials.size())
            {
                ++withoutMaterial;
            }
            faces.add(indices, colourOf(materials, material), place.substr(0, place.size() - 2));
        }
    }
    if (withoutMaterial > 0)
    {
        messages.push_back(path + ": " + std::to_string(withoutMaterial) +
                           (withoutMaterial == 1 ? " face has" : " faces have") +
                           " no material; drawn as grass");
    }
    if (faces.refused() > 0)
    {
        return std::nullopt;
    }
    return level;
}
