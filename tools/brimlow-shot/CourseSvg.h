// CourseSvg: the course seen from above, with the cup, the start and each stroke's path.
#pragma once

#include "game/GameFiles.h"
#include "toolkit/ShotRunner.h"
#include "tools/brimlow-shot/StrokePool.h"

#include <array>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

/// Writes a standalone SVG: x to the right, z downwards (the true view from above), the
/// triangles in their colours (grass green), the down-facing ones as dashed red outlines (grey
/// under higher ground, where the check only notes them), the cup, the start, one coloured
/// path per stroke, a legend, a compass and a scale bar.
void writeCourseSvg(std::FILE* out, const GameFiles& files,
                    const std::vector<StrokeResult>& strokes);

/// One stroke of a landing map and how it ended.
struct Landing
{
    Stroke stroke;
    SequenceEnd end;
};

/// The ways a stroke of a landing map ends, in the order its legend and its summary count
/// them. Only a grid with backswings of 0 or less has strokes with no swing.
constexpr StrokeOutcome kLandingOutcomes[] = {StrokeOutcome::Rest, StrokeOutcome::Holed,
                                              StrokeOutcome::StillMoving, StrokeOutcome::LeftCourse,
                                              StrokeOutcome::NoSwing};

/// How many landings ended each way, in the order of kLandingOutcomes.
using LandingCounts = std::array<size_t, std::size(kLandingOutcomes)>;

LandingCounts countLandings(const std::vector<Landing>& landings);

/// Writes the course as writeCourseSvg does, with a marker where each stroke ended, coloured
/// by its outcome; hovering over one shows the stroke and its end (numbers with %.9g, as a
/// trace has them). `grid` is the legend's first line, such as the ranges played; `counts`,
/// countLandings of `landings`, the lines after it (strokes with no swing only when any).
void writeLandingSvg(std::FILE* out, const GameFiles& files, const std::vector<Landing>& landings,
                     const LandingCounts& counts, const std::string& grid);
