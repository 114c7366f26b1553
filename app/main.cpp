// The entry point: opens the window and hands control to GLUT's loop.
#include "app/GlutHost.h"
#include "app/InputControls.h"
#include "app/Window.h"
#include "diagnostics/DataError.h"
#include "diagnostics/Problems.h"
#include "game/Current.h"

#include <GL/freeglut.h>

int main(int argc, char** argv)
{
    glutInitWindowSize(kWindowSize, kWindowSize);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("Brimlow Golf");

    static GlutHost host;
    publishHost(&host);

    glutDisplayFunc(displayCallback);
    glutReshapeFunc(reshapeCallback);
    glutKeyboardFunc(keyboardCallback);
    glutSpecialFunc(specialKeyCallback);
    glutMouseFunc(mouseButtonCallback);
    glutMotionFunc(mouseMotionCallback);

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
