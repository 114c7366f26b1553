// The entry point: opens the window and hands control to GLUT's loop.
#include "app/FolderToPlay.h"
#include "app/GameOptions.h"
#include "app/GlutHost.h"
#include "app/InputControls.h"
#include "app/Window.h"
#include "diagnostics/DataError.h"
#include "diagnostics/Problems.h"
#include "diagnostics/ShownBytes.h"
#include "game/BestScores.h"
#include "game/Course.h"
#include "game/CourseRound.h"
#include "game/Current.h"
#include "game/GameFiles.h"

#include <GL/freeglut.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace
{

constexpr int kUsageError = 2;

/// The largest window side: far larger than any screen, and small enough for every renderer.
constexpr int kMostWindowSide = 8192;

/// Reads whole decimal digits from `text` at `at` into `value`, at most `most`.
bool readDigits(const std::string& text, size_t& at, int most, int& value)
{
    const size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 6)
    {
        value = value * 10 + (text[at++] - '0');
    }
    return at > start && value <= most && (at == text.size() || text[at] < '0' || text[at] > '9');
}

/// A -geometry value GLUT and X read as [=][WxH][{+-}X{+-}Y], with a size in bounds: they take
/// any size, and a renderer may fail on a huge one.
bool isGeometry(const std::string& value)
{
    size_t at = value.empty() || value[0] != '=' ? 0 : 1;
    bool sized = false;
    if (at < value.size() && value[at] != '+' && value[at] != '-')
    {
        int width = 0, height = 0;
        if (!readDigits(value, at, kMostWindowSide, width) || at == value.size() ||
            (value[at] != 'x' && value[at] != 'X') ||
            !readDigits(value, ++at, kMostWindowSide, height) || width < 1 || height < 1)
        {
            return false;
        }
        sized = true;
    }
    if (at == value.size())
    {
        return sized;
    }
    // A position, X and Y, each within X11's 16-bit coordinates.
    for (int axis = 0; axis < 2; ++axis)
    {
        int position = 0;
        if (at == value.size() || (value[at] != '+' && value[at] != '-') ||
            !readDigits(value, ++at, 32767, position))
        {
            return false;
        }
    }
    return at == value.size();
}

/// Where the game's data is installed, from this executable's own folder: the path is fixed
/// when the build is configured, so a moved install finds its data too. Empty when the
/// executable cannot be found.
std::filesystem::path installedData()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
    {
        return {};
    }
    return (executable.parent_path() / BRIMLOW_DATA_FROM_GAME).lexically_normal();
}

/// What the folder argument names: a hole's files, or a course checked hole by hole; neither
/// without a folder. Throws DataError for a folder that cannot be played.
struct Folder
{
    std::optional<GameFiles> hole;
    std::optional<Course> course;
};

Folder readFolder(const std::string& folder)
{
    Folder read;
    if (folder.empty())
    {
        return read;
    }
    if (folderKind(folder) == FolderKind::Course)
    {
        read.course = readCourse(folder);
    }
    else
    {
        read.hole = readGameFiles(folder);
    }
    return read;
}

} // namespace

int main(int argc, char** argv)
{
    // Before glutInit, which needs a display, so that the usage is there without one too.
    for (int index = 1; index < argc; ++index)
    {
        const std::string argument = argv[index];
        if (argument == "--help" || argument == "-h")
        {
            std::printf("%s\n"
                        "  Plays the hole in the working folder: config.txt, level.txt, the four\n"
                        "  images and par.txt. Where there is no config.txt, plays the installed\n"
                        "  course and says so on standard error.\n"
                        "  -geometry WxH      GLUT's: open a window of W by H pixels, 400x400\n"
                        "                     unless given; GLUT takes its other options too\n"
                        "  --assist           draw the score, a power meter and the aim line over\n"
                        "                     each frame; Esc closes the window\n"
                        "  --players NAME,... a round's players in turn, 1 to 4 names\n"
                        "  --max-strokes N    strokes that end a hole in a round, 1 to 99\n"
                        "                     (par + 5 unless given)\n"
                        "  --no-scores        neither read nor write the best scores\n"
                        "  --watch            start the hole again whenever its files change,\n"
                        "                     keeping the camera where it is\n"
                        "  FOLDER             a hole (holding config.txt) or a course (holding\n"
                        "                     course.txt) to play instead of the working folder\n",
                        kGameUsage);
            return 0;
        }
    }
    // GLUT's own errors here are many lines of X11's, or none before a renderer fails.
    for (int index = 1; index < argc; ++index)
    {
        if (std::string(argv[index]) == "-geometry")
        {
            if (index + 1 == argc || !isGeometry(argv[index + 1]))
            {
                reportProblem("-geometry " +
                              (index + 1 == argc ? "needs a value"
                                                 : "\"" + shownBytes(argv[index + 1], 64) +
                                                       "\" is not a window's size and place") +
                              ": WxH, WxH+X+Y or +X+Y, with a width and height from 1 to " +
                              std::to_string(kMostWindowSide) + ", such as 800x600");
                return kUsageError;
            }
            ++index;
        }
    }
    glutInitWindowSize(kWindowSize, kWindowSize);
    glutInit(&argc, argv);
    // GLUT has taken its own options, such as -geometry WxH; what is left is the game's.
    GameOptions options;
    std::string problem;
    if (!parseGameOptions(std::vector<std::string>(argv + 1, argv + argc), options, problem))
    {
        reportProblem(problem + "; " + kGameUsage);
        return kUsageError;
    }
    // Started in no course folder and given none, the game plays the installed one.
    if (options.folder.empty())
    {
        const std::filesystem::path chosen = folderToPlay(".", installedData());
        if (chosen != ".")
        {
            reportProblem("no config.txt in this folder; playing " + chosen.string());
            options.folder = chosen.string();
        }
    }
    // A folder is read and checked, every hole of a course included, before a window opens.
    Folder folder;
    try
    {
        folder = readFolder(options.folder);
    }
    catch (const DataError& error)
    {
        reportProblem(error.what());
        return 1;
    }
    const bool roundOptions = !options.players.empty() || options.maxStrokes || options.noScores;
    if (roundOptions && !folder.course)
    {
        reportProblem("--players, --max-strokes and --no-scores are for a round; give a course "
                      "folder (one holding course.txt); " +
                      std::string(kGameUsage));
        return kUsageError;
    }
    if (options.watch && folder.course)
    {
        reportProblem("--watch is for a hole; give a hole folder (one holding config.txt); " +
                      std::string(kGameUsage));
        return kUsageError;
    }
    // Never destroyed before the process ends, as the game: GLUT's loop ends it.
    static std::unique_ptr<BestScores> best;
    static std::unique_ptr<CourseRound> round;
    if (folder.course)
    {
        if (!options.noScores)
        {
            best = std::make_unique<BestScores>(BestScores::defaultPath());
        }
        std::vector<std::string> players = options.players;
        if (players.empty())
        {
            players.push_back("Player 1");
        }
        round = std::make_unique<CourseRound>(std::move(*folder.course), std::move(players),
                                              options.maxStrokes, best.get());
    }
    const bool assist = options.assist || round;
    // Whoever reads the round's log may stop reading (brimlow-golf | head -n 1): the game plays
    // on, and the lines no one reads are dropped.
    std::signal(SIGPIPE, SIG_IGN);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // Closing the window ends the process at once with status 0, whatever is under way. Were
    // the loop to return instead, a swing or simulation tick still pending would ask for a
    // redraw of a window that is gone, which GLUT ends with status 1.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);
    glutCreateWindow("Brimlow Golf");

    static GlutHost host(assist, round.get(), best.get());
    publishHost(&host);
    if (options.watch)
    {
        host.watchHoleFiles(options.folder.empty() ? "." : options.folder);
    }

    glutDisplayFunc(displayCallback);
    glutReshapeFunc(reshapeCallback);
    const auto keyboard = assist ? assistKeyboardCallback : keyboardCallback;
    const auto mouseButton = assist ? assistMouseButtonCallback : mouseButtonCallback;
    glutKeyboardFunc(round ? roundKeyboardCallback : keyboard);
    glutSpecialFunc(specialKeyCallback);
    glutMouseFunc(round ? roundMouseButtonCallback : mouseButton);
    glutMotionFunc(round ? roundMouseMotionCallback : mouseMotionCallback);
    if (assist)
    {
        glutMouseWheelFunc(mouseWheelCallback);
    }

    // The first tick builds the game; with unusable files there is nothing to play.
    try
    {
        if (round)
        {
            round->start();
        }
        else if (folder.hole)
        {
            restartGame(*folder.hole);
        }
        simulationTick(kTickInterval);
    }
    catch (const DataError& error)
    {
        reportProblem(error.what());
        return 1;
    }
    glutMainLoop();
    return 0;
}
