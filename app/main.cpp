// The entry point: opens the window and hands control to GLUT's loop.
#include "app/GlutHost.h"
#include "app/InputControls.h"
#include "app/Window.h"
#include "diagnostics/DataError.h"
#include "diagnostics/Problems.h"
#include "game/Current.h"

#include <GL/freeglut.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace
{

constexpr int kUsageError = 2;

const char* const kUsage = "usage: brimlow-golf [GLUT options such as -geometry WxH] [--assist]";

} // namespace

int main(int argc, char** argv)
{
    // Before GLUT, which needs a display and would take the question for a failure to open one.
    for (int index = 1; index < argc; ++index)
    {
        const std::string argument = argv[index];
        if (argument == "--help" || argument == "-h")
        {
            std::printf("%s\n"
                        "  Plays the hole in the working directory (config.txt, level.txt, the\n"
                        "  images and par.txt). --assist shows the score, a power meter and the\n"
                        "  aim line.\n",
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
