// GlutHost: the game's requests to its window, carried out by GLUT.
#include "app/GlutHost.h"

#include "app/Window.h"
#include "view/Club.h"

#include <GL/freeglut.h>

void GlutHost::requestRedisplay()
{
    glutPostRedisplay();
}

void GlutHost::swapBuffers()
{
    glutSwapBuffers();
}

void GlutHost::scheduleSwingTick(int interval)
{
    glutTimerFunc(static_cast<unsigned>(interval), swingTick, interval);
}

void GlutHost::scheduleSimulationTick(int interval)
{
    glutTimerFunc(static_cast<unsigned>(interval), simulationTick, interval);
}
