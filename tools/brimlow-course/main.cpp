// brimlow-course: turns a hole built in a 3D modeller (an OBJ file and its materials) into
// level.txt, and level.txt back into an OBJ file, so a course can go to the modeller and back.
#include "assets/DataFile.h"
#include "assets/OutputFile.h"
#include "diagnostics/DataError.h"
#include "diagnostics/ShownBytes.h"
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
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

// Turns the command line into one of three jobs and the outcome into an exit status. run answers
// --help, checks the command word and has parseRequest fill a Request, which runImport, runExport
// or runNew carries out. An import goes from model to Level to text and back through the game's
// reader before its output is opened; an export goes from level text to an OBJ and its materials;
// a new hole goes from StarterHole to a set of files. Problems go to standard error, since
// standard output may be carrying the level or the OBJ.
constexpr int kUsageError = 2;
// Also the status of an import that wrote its level but whose check found problems, so a caller
// cannot take 1 to mean that nothing was written.
constexpr int kFailure = 1;

// Printed after a usage error and at the head of --help; a new option has to be added here as well
// as in the longer text in run.
const char* const kUsage =
    "usage: brimlow-course import MODEL.obj|MODEL.gltf|MODEL.glb [--scale S] [--up y|z]\n"
    "                             [--double-sided] [-o level.txt] [--force]\n"
    "       brimlow-course export level.txt [--mtl FILE.mtl] [--up y|z] [-o MODEL.obj] [--force]\n"
    "       brimlow-course new FOLDER [--force]";

// The line is an argument to a fixed format, so a percent sign in a file name or in upAxisHint's
// shares is printed as it stands.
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
    // The model for import, the level file for export, the folder for new.
    std::string input;
    // An export uses zUp alone; parseRequest takes --scale and --double-sided with import only.
    ImportOptions import;
    // A bare name, so an export without --mtl writes its materials in the working directory, even
    // when -o puts the OBJ in another folder.
    std::string mtl = "course.mtl";
    /// Empty for standard output.
    std::string output;
    // For new it skips the search for a course already there, for export the test for existing
    // files; both import and export also hand it to OutputFile.
    bool force = false;
};

// The whole text must be one number: "1.5" passes, "1.5x" stops short of the end, "1e99" is beyond
// a float, and "inf" parses but is not finite. from_chars takes no leading space or plus sign and
// ignores the locale. "0" and "-2" are stored in scale before they are refused, so the value
// counts only when this returns true.
bool parseScale(const std::string& text, float& scale)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, scale);
    return error == std::errc() && stop == end && std::isfinite(scale) && scale > 0.0f;
}

/// Reads the arguments after the command; returns the problem, or nothing when all is well.
std::string parseRequest(const std::vector<std::string>& arguments, Request& request)
{
    // Needs at least one argument, which run makes sure of.
    request.command = arguments[0];
    const bool importing = request.command == "import";
    for (size_t index = 1; index < arguments.size(); ++index)
    {
        const std::string& argument = arguments[index];
        // --scale takes a value only for import, so an export given it ends at the unknown option
        // message. --mtl is let through for import too, so that a branch below can say why it does
        // not belong there.
        const bool takesValue =
            request.command != "new" && (argument == "--up" || argument == "--mtl" ||
                                         argument == "-o" || (importing && argument == "--scale"));
        if (takesValue)
        {
            if (index + 1 == arguments.size())
            {
                return argument + " needs a value";
            }
            // Moves past the value, so the loop does not read it again as an option or the input.
            // Whatever comes next is the value, even when it starts with a dash.
            const std::string& value = arguments[++index];
            if (argument == "-o")
            {
                // A second -o is refused, while for --up, --scale and --mtl the last one given
                // holds. An empty output can mean "not given" because an empty value is refused
                // just below.
                if (!request.output.empty())
                {
                    return "-o is given twice";
                }
                if (value.empty() || value == "-")
                {
                    return "-o needs a file name; without -o the file goes to standard output";
                }
                request.output = value;
            }
            else if (argument == "--up")
            {
                if (value != "y" && value != "z")
                {
                    return "--up is y or z: found \"" + shownBytes(value, 64) + "\"";
                }
                request.import.zUp = value == "z";
            }
            else if (argument == "--scale")
            {
                if (!parseScale(value, request.import.scale))
                {
                    return "--scale needs a number above 0: found \"" + shownBytes(value, 64) +
                           "\"";
                }
            }
            else if (importing)
            {
                return "--mtl goes with export; an import reads the materials the OBJ names";
            }
            else
            {
                // Only an export gets here: new takes no option with a value, and an import was
                // turned away above.
                request.mtl = value;
            }
        }
        else if (argument == "--force")
        {
            request.force = true;
        }
        else if (importing && argument == "--double-sided")
        {
            request.import.doubleSided = true;
        }
        else if (argument.size() > 1 && argument[0] == '-')
        {
            // Options of another command end here too, such as -o with new. A lone "-" is too
            // short for this branch and is taken as the input's name.
            return "unknown option \"" + shownBytes(argument, 64) + "\" for " + request.command;
        }
        else if (request.input.empty())
        {
            request.input = argument;
        }
        else
        {
            return "one input file only: found \"" + shownBytes(argument, 64) + "\" as well";
        }
    }
    // An input given as an empty string ends here as well.
    if (request.input.empty())
    {
        return request.command + (importing                  ? " needs the model file"
                                  : request.command == "new" ? " needs the folder to write"
                                                             : " needs the level file");
    }
    // The default name counts too: "export level.txt -o course.mtl" is refused. An import writes
    // no materials, so the default it never uses must not stop it from writing to that name.
    if (!importing && request.output == request.mtl)
    {
        return "-o and --mtl name the same file";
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
            // A bad config.txt costs only the checks that need it, not the import; these findings
            // replace whatever the try block left.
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
    // runImport makes its closing message and its exit status from this count.
    return findings.problemCount();
}

/// Where a tool's output goes: the file -o names, whole or not at all, or standard output.
/// Returns null, after saying why, when the file may not or cannot be written.
std::unique_ptr<OutputFile> openOutput(const std::string& path, bool force,
                                       const std::vector<std::string>& inputs)
{
    // Opening is apart from writing, so that a caller learns of a file it may not write before it
    // goes on to produce the contents or report the check.
    auto file = std::make_unique<OutputFile>(path, force, inputs);
    if (!file->isOpen())
    {
        toolProblem(file->problem());
        return nullptr;
    }
    return file;
}

/// Writes `text` to `file`, or standard output when it is null, and puts the file in place.
bool writeOutput(const std::string& text, const std::unique_ptr<OutputFile>& file)
{
    std::fwrite(text.data(), 1, text.size(), file ? file->stream() : stdout);
    std::string problem;
    // The output counts as written only once the file is committed or standard output is finished.
    // The reason for a failure comes from the file itself in the first case and from the string
    // filled here in the second.
    if (file ? !file->commit() : !finishStandardOutput(problem))
    {
        toolProblem(file ? file->problem() : problem);
        return false;
    }
    return true;
}

// Only `text` is lowered, so `end` must be given in lower case: "HOLE.GLB" ends with ".glb", but
// nothing ends with ".GLB".
bool endsWith(const std::string& text, const std::string& end)
{
    std::string lowered = text;
    for (char& c : lowered)
    {
        // tolower is undefined for a negative char other than EOF, and a byte above 127 can be
        // one, hence the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The length is tested first: for "a" and ".glb" the subtraction 1 - 4 would wrap round and
    // compare would throw.
    return lowered.size() >= end.size() &&
           lowered.compare(lowered.size() - end.size(), end.size(), end) == 0;
}

// A failed import, a text over the size limit, a failed reading back or an output that cannot be
// opened ends the run with nothing written. Problems found by the check do not: the level is still
// written, and the status is 1.
int runImport(const Request& request)
{
    std::vector<std::string> messages;
    std::vector<std::string> inputs{request.input};
    TriangleOrigins origins;
    // Whatever is not named .gltf or .glb goes to the OBJ reader.
    const bool gltf = endsWith(request.input, ".gltf") || endsWith(request.input, ".glb");
    const std::optional<Level> level =
        gltf ? importGltf(request.input, request.import, messages, origins)
             : importObj(request.input, request.import, messages, origins, &inputs);
    // Printed before the level is tested, because the reason for a failed import is among these
    // messages; a successful one can have some too, such as faces left out.
    for (const std::string& message : messages)
    {
        toolProblem(message);
    }
    if (!level)
    {
        return kFailure;
    }
    // Advice only: the import goes on whatever the hint says.
    const std::string hint = upAxisHint(*level, request.import.zUp);
    if (!hint.empty())
    {
        toolProblem(shownBytes(request.input, 64) + ": " + hint);
    }
    // Everything is judged before a byte is written, so that the output is a level the game
    // reads or nothing.
    const std::string text = levelText(*level);
    // A text of exactly the limit still passes.
    if (text.size() > NumberReader::kMaxFileBytes)
    {
        toolProblem("the level would be " + std::to_string(text.size()) + " bytes, more than the " +
                    std::to_string(NumberReader::kMaxFileBytes) +
                    " the game reads; nothing is written");
        return kFailure;
    }
    // Read back through the game's reader: the level as the game will see it, with its lines.
    std::istringstream written(text);
    Level read;
    try
    {
        // Errors call the text level.txt, whatever name -o gives. This Level, not the imported
        // one, is what reportCheck judges.
        read = readLevel(written, "level.txt");
    }
    catch (const DataError& error)
    {
        toolProblem(std::string("the level would be unusable, so nothing is written: ") +
                    error.what());
        return kFailure;
    }
    std::unique_ptr<OutputFile> output;
    // Without -o the pointer stays null, which writeOutput takes as standard output.
    if (!request.output.empty() && !(output = openOutput(request.output, request.force, inputs)))
    {
        return kFailure;
    }
    const size_t problems = reportCheck(read, origins);
    if (!writeOutput(text, output))
    {
        return kFailure;
    }
    if (problems > 0)
    {
        toolProblem(std::string("the level is written, but brimlow-shot --check") +
                    (DataFile("config.txt").isMissing() ? "" : " with this folder's config.txt") +
                    " finds " + std::to_string(problems) +
                    (problems == 1 ? " problem" : " problems"));
    }
    return problems == 0 ? 0 : kFailure;
}

int runExport(const Request& request)
{
    Level level;
    try
    {
        // Read as the game reads level.txt, but a level that is not there is no empty course.
        std::string text;
        // False is reported as a file that is not there, hence the fixed ENOENT text; a DataError
        // goes to the handler below.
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
    // Warnings are passed on and do not stop the export.
    for (const std::string& warning : level.warnings)
    {
        toolProblem(warning);
    }
    const std::vector<std::string> inputs{request.input};
    // Both outputs are opened before either is written, so that a refused OBJ leaves the materials
    // unwritten too.
    const std::unique_ptr<OutputFile> mtl = openOutput(request.mtl, request.force, inputs);
    std::unique_ptr<OutputFile> obj;
    if (!mtl ||
        (!request.output.empty() && !(obj = openOutput(request.output, request.force, inputs))))
    {
        return kFailure;
    }
    // A modeller's files are a person's work: an export replaces neither unless told to.
    for (const std::string& path : {request.mtl, request.output})
    {
        struct stat existing
        {
        };
        // An empty path is an OBJ bound for standard output. Only regular files count, so -o
        // /dev/null is not refused by this test; stat follows links, so a link to an existing file
        // is.
        if (!request.force && !path.empty() && ::stat(path.c_str(), &existing) == 0 &&
            S_ISREG(existing.st_mode))
        {
            toolProblem(shownBytes(path, path.size()) + ": exists; give --force to replace it");
            return kFailure;
        }
    }
    // The OBJ names its materials by file name: keep the two files in one folder.
    const size_t slash = request.mtl.find_last_of('/');
    // For "out/hole.mtl" the slash is at 3 and the OBJ names "hole.mtl"; a name without a slash is
    // used whole.
    writeObj(level, slash == std::string::npos ? request.mtl : request.mtl.substr(slash + 1),
             request.import.zUp, obj ? obj->stream() : stdout, mtl->stream());
    // The materials only once the OBJ that names them is whole.
    std::string problem;
    if (obj ? !obj->commit() : !finishStandardOutput(problem))
    {
        toolProblem(obj ? obj->problem() : problem);
        return kFailure;
    }
    if (!mtl->commit())
    {
        toolProblem(mtl->problem());
        return kFailure;
    }
    return 0;
}

int runNew(const Request& request)
{
    const std::filesystem::path folder = request.input;
    std::error_code error;
    // An error here is not fatal by itself. What counts is whether the folder is there afterwards,
    // so one that already existed will do.
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder))
    {
        toolProblem(shownBytes(request.input, 64) + ": cannot make the folder" +
                    (error ? ": " + error.message() : std::string()));
        return kFailure;
    }
    const StarterHole hole = StarterHole::make();
    // All contents are made in memory first, and both the search for existing files and the
    // writing go through this one list, so a file added here is covered by both.
    std::vector<std::pair<std::string, std::string>> files{
        {"level.txt", levelText(hole.level)},
        {"config.txt", hole.config},
        {"par.txt", std::to_string(hole.par) + "\n"}};
    for (const BundledImage& image : BundledImage::all())
    {
        files.emplace_back(image.name, image.bytes);
    }
    // With --force the search is skipped, but a course.txt in the folder stays as it is, since it
    // is not among the files written.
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
            // symlink_status does not follow links, so a link whose target is gone still counts as
            // taken. A look-up that fails gives a type other than not_found, and so refuses as
            // well.
            if (std::filesystem::symlink_status(folder / name, error).type() !=
                std::filesystem::file_type::not_found)
            {
                toolProblem(shownBytes(request.input, 64) + " already holds a course (" + name +
                            "); give another folder, or --force to write over it");
                return kFailure;
            }
        }
    }
    std::vector<OutputBytes> outputs;
    for (const auto& [name, text] : files)
    {
        outputs.push_back({(folder / name).string(), text});
    }
    // All written whole, or none: a failed run leaves the folder as it was.
    std::string problem;
    if (!writeTogether(outputs, true, problem))
    {
        toolProblem(problem);
        return kFailure;
    }
    // The wording names four images while the list comes from BundledImage::all, so the two have
    // to be kept in step.
    std::printf("brimlow-course: a starting hole of %zu triangles, par %d, is in %s: level.txt, "
                "config.txt, par.txt and the four images\n",
                hole.level.triangles.size(), hole.par, shownBytes(request.input, 64).c_str());
    return 0;
}

int run(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty())
    {
        return usageError("import, export or new?");
    }
    // Searched for among all the arguments before anything else is judged, so "export --help"
    // prints the help and returns 0 although no input is given.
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
                        "          An OBJ line the import cannot read exactly refuses the\n"
                        "          file (an unknown statement, a coordinate that is no number\n"
                        "          in the float range, an index of 0 or beyond 32 bits, a line\n"
                        "          longer than 9182 bytes, a face of more than 255 corners),\n"
                        "          and so does a file with no faces. The level is read back\n"
                        "          and checked before a byte is written.\n"
                        "  export: one face per triangle and one material per colour, written\n"
                        "          to FILE.mtl (course.mtl unless given); import gives the level\n"
                        "          back.\n"
                        "  --scale S  multiply every coordinate by S\n"
                        "  --up z     for a modeller whose up is +z; y unless given\n"
                        "  --double-sided  every triangle also written reversed, so walls stop\n"
                        "             the ball from both sides (twice the triangles)\n"
                        "  -o FILE    write the level or the OBJ to FILE, whole or not at all;\n"
                        "             standard output unless given\n"
                        "  --force    let -o replace a course data file (level.txt and the\n"
                        "             like) or an input, and let export replace an existing\n"
                        "             OBJ or .mtl file; a link to a file is never written\n"
                        "             through\n"
                        "  new:    writes a playable starting hole into FOLDER (made if need be);\n"
                        "          --force to write over a course already there\n",
                        kUsage);
            return 0;
        }
    }
    // Must come before parseRequest, which treats any word other than import and new as an export;
    // the choice at the end of this function likewise takes what remains as new.
    if (arguments[0] != "import" && arguments[0] != "export" && arguments[0] != "new")
    {
        return usageError("unknown command \"" + shownBytes(arguments[0], 64) +
                          "\": import, export or new?");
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

} // namespace

int main(int argc, char** argv)
{
    try
    {
        const int status = run(argc, argv);
        // A run that failed has said why already.
        std::string problem;
        // Text still in the buffer may fail to reach its target only when it is flushed. Without
        // this step --help or new could return 0 although their output was lost.
        if (status == 0 && !finishStandardOutput(problem))
        {
            toolProblem(problem);
            return kFailure;
        }
        return status;
    }
    catch (const std::bad_alloc&)
    {
        // Unwinding has by now destroyed what run held, the model and the level included, which
        // leaves room to build this message.
        toolProblem("out of memory: the model or the level is too large for the memory this "
                    "process may use");
        return kFailure;
    }
}
