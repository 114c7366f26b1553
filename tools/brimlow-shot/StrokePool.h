// StrokePool: plays many stroke sequences from the tee at once, one worker process per core.
#pragma once

#include "game/GameFiles.h"
#include "toolkit/ShotRunner.h"
#include "toolkit/Stroke.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// How the last stroke of one sequence ended.
struct SequenceEnd
{
    StrokeOutcome outcome = StrokeOutcome::NoSwing;
    int ticks = 0;
    /// Where the ball's centre was when the stroke ended.
    Vector3 position;
    /// False when an earlier stroke of the sequence did not come to rest, so the last one
    /// could not be played; then the other fields say nothing.
    bool played = false;
};

/// Each worker is a process of its own: the game lives behind process-wide accessors and
/// draws into one GL context, so workers cannot share a process. A worker builds the game once
/// from the files the parent read (startShotGame) and starts every sequence on it from the tee
/// (startShotGameOver), which plays as a plain brimlow-shot run on a game built afresh does, so
/// each result replays bit for bit with brimlow-shot and the same strokes.
class StrokePool
{
public:
    /// `processes` at least 1; `leaveHeight` as for ShotRunner::stopBelow.
    StrokePool(int processes, int maxTicks, std::optional<float> leaveHeight);

    /// Plays every sequence on the course of `files` (in no fixed order across workers) and
    /// returns their ends in the order given. Returns nothing, with a one-line reason in
    /// `problem`, when a worker could not start or finish. `keepGoing`, when given, is asked
    /// about every tenth of a second while the workers play, with the number of sequences
    /// they have taken; once it says no, the workers are stopped and only the ends of the
    /// sequences finished in a row from the first are returned.
    std::optional<std::vector<SequenceEnd>> play(
        const GameFiles& files, const std::vector<std::vector<Stroke>>& sequences,
        std::string& problem, const std::function<bool(size_t)>& keepGoing = nullptr) const;

private:
    int processes_;
    int maxTicks_;
    std::optional<float> leaveHeight_;
};

/// The number of cores this process may run on.
int availableCores();
