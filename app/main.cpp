// The entry point: opens the window and hands control to GLUT's loop.
#include "app/GameOptions.h"
#include "app/GlutHost.h"
#include "app/InputControls.h"
#include "app/Window.h"
#include "diagnostics/DataError.h"
#include "diagnostics/Problems.h"
#include "game/Current.h"
#include "game/GameFiles.h"

#include <GL/freeglut.h>

#include <csignal>
#include <string>
#include <vector>

namespace
{

constexpr int kUsageError = 2;

} // namespace

int main(int argc, char** argv)
{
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
    const bool assist = options.assist;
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
        if (!options.folder.empty())
        {
            restartGame(readGameFiles(options.folder));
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
