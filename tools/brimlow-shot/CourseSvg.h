// CourseSvg: the course seen from above, with the cup, the start and each stroke's path.
#pragma once

#include "game/GameFiles.h"
#include "tools/brimlow-shot/ShotRunner.h"

#include <cstdio>
#include <vector>

/// Writes a standalone SVG: x to the right, z downwards (the true view from above), the
/// triangles in their colours (grass green), the down-facing ones as dashed red outlines, the
/// cup, the start, one coloured path per stroke, a legend, a compass and a scale bar.
void writeCourseSvg(std::FILE* out, const GameFiles& files,
                    const std::vector<StrokeResult>& strokes);
