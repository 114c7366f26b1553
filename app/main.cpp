// The entry point: opens the window and hands control to GLUT's loop.
#include "app/FolderToPlay.h"
#include "app/GlutHost.h"
#include "app/InputControls.h"
#include "app/Window.h"
#include "diagnostics/DataError.h"
#include "diagnostics/Problems.h"
#include "game/Current.h"

#include <GL/freeglut.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace
{

constexpr int kUsageError = 2;

const char* const kUsage = "usage: brimlow-golf [GLUT options such as -geometry WxH] [--assist]";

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
                        "  bundled hole and says so on standard error.\n"
                        "  -geometry WxH  GLUT's: open a window of W by H pixels, 400x400 unless\n"
                        "                 given; GLUT takes its other options too\n"
                        "  --assist       draw the score, a power meter and the aim line over\n"
                        "                 each frame; Esc closes the window\n",
                        kUsage);
            return 0;
        }
    }
    glutInitWindowSize(kWindowSize, kWindowSize);
    glutInit(&argc, argv);
    // GLUT has taken its own options, such as -geometry WxH; what is left is the game's.
    bool assist = false;
    for (int index = 1; index < argc; ++index)
    {
        const std::string argument = argv[index];
        if (argument != "--assist")
        {
            reportProblem("unknown option \"" + argument + "\"; " + kUsage);
            return kUsageError;
        }
        assist = true;
    }
    // Started in no course folder, the game plays the installed one. The readers read the
    // working folder, so the game moves there: once the readers take a folder, pass this one
    // to them instead.
    const std::filesystem::path folder = folderToPlay(".", installedData());
    if (folder != ".")
    {
        reportProblem("no config.txt in this folder; playing " + folder.string());
        if (chdir(folder.c_str()) != 0)
        {
            reportProblem(folder.string() + ": cannot enter: " + std::strerror(errno));
            return 1;
        }
    }
    // Whoever reads the round's log may stop reading (brimlow-golf | head -n 1): the game plays
    // on, and the lines no one reads are dropped.
    std::signal(SIGPIPE, SIG_IGN);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // Closing the window ends the process at once with status 0, whatever is under way. Were
    // the loop to return instead, a swing or simulation tick still pending would ask for a
    // redraw of a window that is gone, which GLUT ends with status 1.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);
    glutCreateWindow("Brimlow Golf");

    static GlutHost host(assist);
    publishHost(&host);

    glutDisplayFunc(displayCallback);
    glutReshapeFunc(reshapeCallback);
    glutKeyboardFunc(assist ? assistKeyboardCallback : keyboardCallback);
    glutSpecialFunc(specialKeyCallback);
    glutMouseFunc(assist ? assistMouseButtonCallback : mouseButtonCallback);
    glutMotionFunc(mouseMotionCallback);
    if (assist)
    {
        glutMouseWheelFunc(mouseWheelCallback);
    }

    // The first tick builds the game; with unusable files there is nothing to play.
    try
    {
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
