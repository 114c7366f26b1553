// GlutHost: the game's requests to its window, carried out by GLUT.
#include "app/GlutHost.h"

#include "app/AssistOverlay.h"
#include "app/RoundOverlay.h"
#include "app/Window.h"
#include "diagnostics/DataError.h"
#include "diagnostics/Problems.h"
#include "game/CourseRound.h"
#include "game/Current.h"
#include "game/Game.h"

#include <GL/freeglut.h>

#include <cassert>
#include <cstdio>

GlutHost::GlutHost(bool assist, CourseRound* round, const BestScores* best)
    : assist_(assist)
    , round_(round)
    , best_(best)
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
    if (round_)
    {
        drawRoundOverlay(currentGame().playStatus(), round_->status(), round_->card(),
                         round_->course(), best_);
    }
    else if (assist_)
    {
        drawAssistOverlay(currentGame().playStatus());
    }
    glutSwapBuffers();
    if (frameLog_.isOpen())
    {
        frameLog_.frameShown(currentGame().playStatus(), round_ && round_->status().cardShown);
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
    glutTimerFunc(static_cast<unsigned>(interval), round_ ? roundTimer : simulationTick, interval);
}

void GlutHost::roundTimer(int interval)
{
    simulationTick(interval);
    // Only a GlutHost with a round arms this timer, and both outlive every game.
    static_cast<GlutHost&>(currentHost()).round_->afterTick();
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

void GlutHost::watchHoleFiles(const std::string& folder)
{
    std::string problem;
    watcher_ = std::make_unique<CourseWatcher>(folder, problem);
    if (!problem.empty())
    {
        reportProblem(problem + "; the hole is not started again when they change");
        return;
    }
    glutTimerFunc(CourseWatcher::kPollInterval, watchTimer, CourseWatcher::kPollInterval);
}

void GlutHost::watchTimer(int interval)
{
    GlutHost& host = static_cast<GlutHost&>(currentHost());
    if (host.watcher_->changeSettled(CourseWatcher::Clock::now()))
    {
        try
        {
            reloadGame();
        }
        catch (const DataError& error)
        {
            // As at the space bar: the edit is refused and the hole in play goes on.
            reportProblem(std::string(error.what()) + "; the game in play goes on");
        }
        host.requestRedisplay();
    }
    glutTimerFunc(static_cast<unsigned>(interval), watchTimer, interval);
}
