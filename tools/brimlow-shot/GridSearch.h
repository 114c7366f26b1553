// GridSearch: the landing map and the par search, which play grids of strokes on every core.
#pragma once

#include "tools/brimlow-shot/CommandLine.h"

/// --map: plays every stroke of the grid after the given strokes and draws where each ended.
/// Returns the exit status.
int runLandingMap(const CommandLine& commandLine);

/// --par: a beam search, stroke after stroke, for the fewest strokes of the grid that hole out
/// after the given strokes; prints them as brimlow-shot takes them. Returns the exit status:
/// 0 when a holing line was found, 1 otherwise.
int runParSearch(const CommandLine& commandLine);
