// GlutHost: the game's requests to its window, carried out by GLUT.
#pragma once

#include "app/CourseWatcher.h"
#include "app/FrameLog.h"
#include "game/Host.h"

#include <memory>
#include <string>

class CourseRound;
class BestScores;

/// Redisplay requests, buffer swaps and the two one-shot timers, through GLUT; the round's
/// log on standard output.
class GlutHost : public Host
{
public:
    /// With `assist`, every frame gets the player's overlay just before it is shown. With a
    /// `round`, every frame gets the round's overlay instead, and the round's rules follow each
    /// simulation tick; `best` (may be null) are the records its card shows.
    explicit GlutHost(bool assist = false, CourseRound* round = nullptr,
                      const BestScores* best = nullptr);

    /// The round played in the window; null for a single hole.
    CourseRound* round() const { return round_; }

    void requestRedisplay() override;
    /// Draws the overlay over the finished frame when assisting, then swaps; the window tests'
    /// frame log gets the frame's line.
    void swapBuffers() override;
    void scheduleSwingTick(TickFunction tick, int interval) override;
    void abandonSwingTick() override;
    void scheduleSimulationTick(int interval) override;
    /// The line and a line break on standard output, flushed at once.
    void writeRoundLog(const char* line) override;
    /// Leaves GLUT's loop; the process then ends with status 0.
    void closeWindow() override;
    /// From now on, a settled change of the hole's files in the working directory starts the
    /// hole again as the space bar does, the camera kept where it stands (reloadGame). Says so
    /// in one line when the files cannot be watched.
    void watchHoleFiles(const std::string& folder);

private:
    static void swingTimer(int interval);
    static void roundTimer(int interval);
    static void watchTimer(int interval);

    bool assist_;
    CourseRound* round_;
    const BestScores* best_;
    FrameLog frameLog_;

    /// GLUT cannot take a timer back: ticks of destroyed clubs still to arrive, to be dropped.
    int abandonedSwingTicks_ = 0;
    /// The tick the club armed last; every swing tick is the same function.
    TickFunction swingTick_ = nullptr;
    std::unique_ptr<CourseWatcher> watcher_;
};
