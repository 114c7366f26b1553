// StrokeGrid: the turns and backswings a landing map or a par search tries, as strokes.
#pragma once

#include "toolkit/Stroke.h"

#include <string>
#include <vector>

/// Values FROM, FROM + STEP, ... up to TO, each kept as the plain decimal text a stroke is
/// written with, so a stroke of the grid replays from its text exactly.
struct StrokeGrid
{
    std::vector<std::string> turns;
    std::vector<std::string> backswings;

    /// Every turn with every backswing, turn by turn: each a stroke read back from its text.
    std::vector<Stroke> strokes() const;
};

/// The most values one range may give.
constexpr int kMostGridValues = 10000;

/// Reads FROM:TO:STEP, three plain decimals with FROM <= TO and STEP > 0, into `values`;
/// returns false with a one-line reason in `problem` otherwise, or for more than
/// kMostGridValues values.
bool parseGridRange(const std::string& text, std::vector<std::string>& values,
                    std::string& problem);
