// brimlow-course: turns a hole built in a 3D modeller (an OBJ file and its materials) into
// level.txt, and level.txt back into an OBJ file, so a course can go to the modeller and back.
#include "assets/DataFile.h"
#include "diagnostics/DataError.h"
#include "game/GameConfig.h"
#include "game/Level.h"
#include "game/NumberReader.h"
#include "headless/BundledImage.h"
#include "tools/brimlow-course/GltfImport.h"
#include "tools/brimlow-course/ObjExport.h"
#include "tools/brimlow-course/ObjImport.h"
#include "tools/brimlow-course/StarterHole.h"
#include "tools/brimlow-course/UpAxisHint.h"
#include "tools/brimlow-shot/CourseCheck.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

const char* const kUsage =
    "usage: brimlow-course import MODEL.obj|MODEL.gltf|MODEL.glb [--scale S] [--up y|z]\n"
    "                             [--double-sided] > level.txt\n"
    "       brimlow-course export level.txt [--mtl FILE.mtl] [--up y|z] > MODEL.obj\n"
    "       brimlow-course new FOLDER [--force]";

void toolProblem(const std::string& line)
{
    std::fprintf(stderr, "brimlow-course: %s\n", line.c_str());
}

int usageError(const std::string& line)
{
    toolProblem(line);
    std::fprintf(stderr, "%s\n", kUsage);
    return kUsageError;
}

/// What the command line asks for.
struct Request
{
    std::string command;
    std::string input;
    ImportOptions import;
    std::string mtl = "course.mtl";
    /// For new: write over a course already in the folder.
    bool force = false;
};

bool parseScale(const std::string& text, float& scale)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, scale);
    return error == std::errc() && stop == end && std::isfinite(scale) && scale > 0.0f;
}

/// Reads the arguments after the command; returns the problem, or nothing when all is well.
std::string parseRequest(const std::vector<std::string>& arguments, Request& request)
{
    request.command = arguments[0];
    const bool importing = request.command == "import";
    for (size_t index = 1; index < arguments.size(); ++index)
    {
        const std::string& argument = arguments[index];
        const bool takesValue =
            request.command != "new" &&
            (argument == "--up" || argument == "--mtl" || (importing && argument == "--scale"));
        if (takesValue)
        {
            if (index + 1 == arguments.size())
            {
                return argument + " needs a value";
            }
            const std::string& value = arguments[++index];
            if (argument == "--up")
            {
                if (value != "y" && value != "z")
                {
                    return "--up is y or z: found \"" + value + "\"";
                }
                request.import.zUp = value == "z";
            }
            else if (argument == "--scale")
            {
                if (!parseScale(value, request.import.scale))
                {
                    return "--scale needs a number above 0: found \"" + value + "\"";
                }
            }
            else if (importing)
            {
                return "--mtl goes with export; an import reads the materials the OBJ names";
            }
            else
            {
                request.mtl = value;
            }
        }
        else if (importing && argument == "--double-sided")
        {
            request.import.doubleSided = true;
        }
        else if (request.command == "new" && argument == "--force")
        {
            request.force = true;
        }
        else if (argument.size() > 1 && argument[0] == '-')
        {
            return "unknown option \"" + argument + "\" for " + request.command;
        }
        else if (request.input.empty())
        {
            request.input = argument;
        }
        else
        {
            return "one input file only: found \"" + argument + "\" as well";
        }
    }
    if (request.input.empty())
    {
        return request.command + (importing                  ? " needs the model file"
                                  : request.command == "new" ? " needs the folder to write"
                                                             : " needs the level file");
    }
    return "";
}

/// What --check would say of the imported level: with the config.txt of the working
/// directory, if there is one, or about the level alone; each triangle named by its place in
/// the model.
size_t reportCheck(const Level& level, const TriangleOrigins& origins)
{
    CourseFindings findings;
    // Only a config.txt that is there at all is used; one that cannot be read is said so.
    const bool withConfig = !DataFile("config.txt").isMissing();
    if (withConfig)
    {
        try
        {
            GameFiles files;
            files.config = readConfigFile("config.txt");
            files.level = level;
            findings = judgeCourse(files);
        }
        catch (const DataError& error)
        {
            toolProblem(std::string(error.what()) + "; the level is checked alone");
            findings = judgeLevel(level);
        }
    }
    else
    {
        findings = judgeLevel(level);
    }
    for (const std::string& problem : findings.problems)
    {
        toolProblem("check: problem: " + origins.retold(problem));
    }
    for (const std::string& note : findings.notes)
    {
        toolProblem("check: note: " + origins.retold(note));
    }
    if (!findings.problems.empty())
    {
        toolProblem(std::string("the level is written, but brimlow-shot --check") +
                    (withConfig ? " with this folder's config.txt" : "") + " finds " +
                    std::to_string(findings.problems.size()) +
                    (findings.problems.size() == 1 ? " problem" : " problems"));
    }
    return findings.problems.size();
}

bool endsWith(const std::string& text, const std::string& end)
{
    std::string lowered = text;
    for (char& c : lowered)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered.size() >= end.size() &&
           lowered.compare(lowered.size() - end.size(), end.size(), end) == 0;
}

int runImport(const Request& request)
{
    std::vector<std::string> messages;
    TriangleOrigins origins;
    const bool gltf = endsWith(request.input, ".gltf") || endsWith(request.input, ".glb");
    const std::optional<Level> level =
        gltf ? importGltf(request.input, request.import, messages, origins)
             : importObj(request.input, request.import, messages, origins);
    for (const std::string& message : messages)
    {
        toolProblem(message);
    }
    if (!level)
    {
        return kFailure;
    }
    const std::string hint = upAxisHint(*level, request.import.zUp);
    if (!hint.empty())
    {
        toolProblem(request.input + ": " + hint);
    }
    const std::string text = levelText(*level);
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
    {
        toolProblem("cannot write the level to standard output");
        return kFailure;
    }
    // Read back through the game's reader: the level as the game will see it, with its lines.
    std::istringstream written(text);
    Level read;
    try
    {
        read = readLevel(written, "level.txt");
    }
    catch (const DataError& error)
    {
        toolProblem(std::string("the level written is unusable: ") + error.what());
        return kFailure;
    }
    return reportCheck(read, origins) == 0 ? 0 : kFailure;
}

int runExport(const Request& request)
{
    Level level;
    try
    {
        // Read as the game reads level.txt, but a level that is not there is no empty course.
        std::string text;
        if (!readNumberFile(request.input, text))
        {
            toolProblem(request.input + ": cannot open: " + std::strerror(ENOENT));
            return kFailure;
        }
        level = readLevelText(text, request.input);
    }
    catch (const DataError& error)
    {
        toolProblem(error.what());
        return kFailure;
    }
    for (const std::string& warning : level.warnings)
    {
        toolProblem(warning);
    }
    std::FILE* mtl = std::fopen(request.mtl.c_str(), "w");
    if (!mtl)
    {
        toolProblem(request.mtl + ": cannot open for writing: " + std::strerror(errno));
        return kFailure;
    }
    // The OBJ names its materials by file name: keep the two files in one folder.
    const size_t slash = request.mtl.find_last_of('/');
    writeObj(level, slash == std::string::npos ? request.mtl : request.mtl.substr(slash + 1),
             request.import.zUp, stdout, mtl);
    const bool mtlFailed = std::ferror(mtl) != 0;
    if (std::fclose(mtl) != 0 || mtlFailed)
    {
        toolProblem(request.mtl + ": cannot write");
        return kFailure;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
    {
        toolProblem("cannot write the OBJ file to standard output");
        return kFailure;
    }
    return 0;
}

/// Writes `text` as `path`, through a file beside it renamed over it once whole.
bool writeWhole(const std::filesystem::path& path, const std::string& text)
{
    const std::filesystem::path part = path.string() + ".part";
    std::FILE* out = std::fopen(part.c_str(), "wb");
    if (!out)
    {
        toolProblem(part.string() + ": cannot open for writing: " + std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !written || std::rename(part.c_str(), path.c_str()) != 0)
    {
        toolProblem(path.string() + ": cannot write: " + std::strerror(errno));
        std::remove(part.c_str());
        return false;
    }
    return true;
}

int runNew(const Request& request)
{
    const std::filesystem::path folder = request.input;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder))
    {
        toolProblem(request.input + ": cannot make the folder" +
                    (error ? ": " + error.message() : std::string()));
        return kFailure;
    }
    const StarterHole hole = StarterHole::make();
    std::vector<std::pair<std::string, std::string>> files{
        {"level.txt", levelText(hole.level)},
        {"config.txt", hole.config},
        {"par.txt", std::to_string(hole.par) + "\n"}};
    for (const BundledImage& image : BundledImage::all())
    {
        files.emplace_back(image.name, image.bytes);
    }
    if (!request.force)
    {
        // A designer's course is never written over unasked: none of these files, nor a
        // round's course.txt.
        std::vector<std::string> names{"course.txt"};
        for (const auto& [name, text] : files)
        {
            names.push_back(name);
        }
        for (const std::string& name : names)
        {
            if (std::filesystem::symlink_status(folder / name, error).type() !=
                std::filesystem::file_type::not_found)
            {
                toolProblem(request.input + " already holds a course (" + name +
                            "); give another folder, or --force to write over it");
                return kFailure;
            }
        }
    }
    for (const auto& [name, text] : files)
    {
        if (!writeWhole(folder / name, text))
        {
            return kFailure;
        }
    }
    std::printf("brimlow-course: a starting hole of %zu triangles, par %d, is in %s: level.txt, "
                "config.txt, par.txt and the four images\n",
                hole.level.triangles.size(), hole.par, request.input.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty())
    {
        return usageError("import, export or new?");
    }
    for (const std::string& argument : arguments)
    {
        if (argument == "--help" || argument == "-h")
        {
            std::printf("%s\n"
                        "  import: every vertex of the OBJ, every face split into triangles in\n"
                        "          file order as drawn (a flat concave face ear by ear; a bent\n"
                        "          or self-crossing one is refused), coloured by its material's\n"
                        "          Kd (a material named grass, or with map_Kd grass.bmp, is\n"
                        "          grass; so is a face with no material); a glTF file's\n"
                        "          triangle primitives in node order, coloured by the base\n"
                        "          colour factor; then the level is checked as brimlow-shot\n"
                        "          --check would, with ./config.txt when there is one.\n"
                        "  export: one face per triangle and one material per colour, written\n"
                        "          to FILE.mtl (course.mtl unless given); import gives the level\n"
                        "          back.\n"
                        "  --scale S  multiply every coordinate by S\n"
                        "  --up z     for a modeller whose up is +z; y unless given\n"
                        "  --double-sided  every triangle also written reversed, so walls stop\n"
                        "             the ball from both sides (twice the triangles)\n"
                        "  new:    writes a playable starting hole into FOLDER (made if need be);\n"
                        "          --force to write over a course already there\n",
                        kUsage);
            return 0;
        }
    }
    if (arguments[0] != "import" && arguments[0] != "export" && arguments[0] != "new")
    {
        return usageError("unknown command \"" + arguments[0] + "\": import, export or new?");
    }
    Request request;
    const std::string problem = parseRequest(arguments, request);
    if (!problem.empty())
    {
        return usageError(problem);
    }
    return request.command == "import"   ? runImport(request)
           : request.command == "export" ? runExport(request)
                                         : runNew(request);
}
