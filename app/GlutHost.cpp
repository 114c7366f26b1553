// GlutHost: the game's requests to its window, carried out by GLUT.
#include "app/GlutHost.h"

#include "app/Window.h"
#include "game/Current.h"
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
    glutTimerFunc(static_cast<unsigned>(interval), swingTimer, interval);
}

void GlutHost::abandonSwingTick()
{
    ++abandonedSwingTicks_;
}

void GlutHost::swingTimer(int interval)
{
    // Only a GlutHost arms this timer, and the host outlives every game.
    GlutHost& host = static_cast<GlutHost&>(currentHost());
    if (host.abandonedSwingTicks_ > 0)
    {
        --host.abandonedSwingTicks_;
        return;
    }
    swingTick(interval);
}

void GlutHost::scheduleSimulationTick(int interval)
{
    glutTimerFunc(static_cast<unsigned>(interval), simulationTick, interval);
}
