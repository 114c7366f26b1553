// ShotRunner: plays strokes on the current game tick by tick, as the window's timers would.
#pragma once

#include "game/GameFiles.h"
#include "geometry/Vector3.h"
#include "headless/WindowlessHost.h"
#include "toolkit/Stroke.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// How a stroke ended.
enum class StrokeOutcome
{
    NoSwing,
    Rest,
    Holed,
    StillMoving,
    /// Fell below everything it could land on; only when a leave height is set.
    LeftCourse
};

/// One played stroke: its outcome, its ticks and the ball's path.
struct StrokeResult
{
    /// Counted from 1.
    int number = 0;
    Stroke stroke;
    StrokeOutcome outcome = StrokeOutcome::NoSwing;
    /// Simulation ticks run; 0 for no swing.
    int ticks = 0;
    /// The ball's centre before the stroke, then after every tick.
    std::vector<Vector3> path;
};

/// Drives the current game (built, with its host published) through whole strokes.
class ShotRunner
{
public:
    /// `trace`, when not null, gets one line per tick.
    ShotRunner(WindowlessHost& host, int maxTicks, std::FILE* trace);

    /// Turns, pulls back and releases the club, runs the swing, then steps until the ball
    /// rests, stays in the cup or `maxTicks` have run. Returns nothing, and plays nothing, when
    /// the game is not aiming.
    std::optional<StrokeResult> play(int number, const Stroke& stroke);

    /// Ends a stroke as LeftCourse once the ball, not in the cup, is below `height` and not
    /// rising: nothing below can stop it, so the rest of the ticks would only show it fall.
    /// Watching changes nothing the ball does.
    void stopBelow(float height) { leaveHeight_ = height; }
    /// Calls `hook` after every simulation tick, before the stroke's end is looked for, as the
    /// window calls a round's rules.
    void afterEveryTick(std::function<void()> hook) { afterTick_ = std::move(hook); }

private:
    WindowlessHost& host_;
    int maxTicks_;
    std::FILE* trace_;
    std::optional<float> leaveHeight_;
    std::function<void()> afterTick_;
};

/// Makes a game built from `files` current as the window starts one, after discarding any
/// game before it: the window's first reshape at its opening size follows, though the
/// projection it sets plays no part in a stroke. Every run and every worker starts its strokes
/// so, and so each replays the others bit for bit.
void startShotGame(const GameFiles& files);

/// Starts the current game, built by startShotGame, at the tee again as startShotGame would
/// start a game built afresh from the same files, with the same reshape after it; what no
/// stroke changes is kept, so a sequence costs its strokes and not the building of the game.
void startShotGameOver();

/// Sets the viewport the window opens with, from which a game built otherwise than by
/// startShotGame, as a round builds each turn's, takes its projection.
void setOpeningViewport();

/// "stroke N: rest at (X, Y, Z) after T ticks" and the like, without a line break.
std::string strokeSummary(const StrokeResult& result);
