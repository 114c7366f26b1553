// GlutHost: the game's requests to its window, carried out by GLUT.
#include "app/GlutHost.h"

#include "app/AssistOverlay.h"
#include "app/Window.h"
#include "game/Current.h"
#include "game/Game.h"

#include <GL/freeglut.h>

#include <cassert>
#include <cstdio>

GlutHost::GlutHost(bool assist)
    : assist_(assist)
{
}

void GlutHost::requestRedisplay()
{
    frameLog_.redrawRequested();
    glutPostRedisplay();
}

void GlutHost::swapBuffers()
{
    // Over the finished frame, which stays exactly as it is wherever the overlay draws nothing.
    if (assist_)
    {
        drawAssistOverlay(currentGame().playStatus());
    }
    glutSwapBuffers();
    if (frameLog_.isOpen())
    {
        frameLog_.frameShown(currentGame().playStatus());
    }
}

void GlutHost::scheduleSwingTick(TickFunction tick, int interval)
{
    swingTick_ = tick;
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
    assert(host.swingTick_);
    host.swingTick_(interval);
}

void GlutHost::scheduleSimulationTick(int interval)
{
    glutTimerFunc(static_cast<unsigned>(interval), simulationTick, interval);
}

void GlutHost::writeRoundLog(const char* line)
{
    std::printf("%s\n", line);
    // As it happens, even when standard output is a pipe or a file.
    std::fflush(stdout);
}

void GlutHost::closeWindow()
{
    glutLeaveMainLoop();
}
