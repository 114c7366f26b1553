// The entry point: opens the window and hands control to GLUT's loop.
#include "app/GlutHost.h"
#include "app/InputControls.h"
#include "app/Window.h"
#include "diagnostics/DataError.h"
#include "diagnostics/Problems.h"
#include "game/Current.h"

#include <GL/freeglut.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{

constexpr int kUsageError = 2;

} // namespace

int main(int argc, char** argv)
{
    glutInitWindowSize(kWindowSize, kWindowSize);
    glutInit(&argc, argv);
    // GLUT has taken its own options, such as -geometry WxH; what is left is the game's.
    bool assist = false;
    bool watch = false;
    for (int index = 1; index < argc; ++index)
    {
        const std::string argument = argv[index];
        if (argument == "--watch")
        {
            if (watch)
            {
                reportProblem("--watch is given twice");
                return kUsageError;
            }
            watch = true;
            // A folder may follow: the hole is played, and watched, there.
            if (index + 1 < argc && argv[index + 1][0] != '-')
            {
                const char* folder = argv[++index];
                if (chdir(folder) != 0)
                {
                    reportProblem(std::string(folder) +
                                  ": cannot play the hole there: " + std::strerror(errno));
                    return 1;
                }
            }
            continue;
        }
        if (argument != "--assist")
        {
            reportProblem("unknown option \"" + argument +
                          "\"; usage: brimlow-golf [GLUT options such as -geometry WxH] "
                          "[--assist] [--watch [FOLDER]]");
            return kUsageError;
        }
        assist = true;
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
    if (watch)
    {
        host.watchHoleFiles();
    }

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
