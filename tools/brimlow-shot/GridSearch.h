// GridSearch: the landing map and the par search, which play grids of strokes on every core.
#pragma once

#include "game/GameFiles.h"
#include "toolkit/CourseCheck.h"
#include "tools/brimlow-shot/CommandLine.h"

/// --map: plays every stroke of the grid after the given strokes and draws where each ended.
/// Returns the exit status.
int runLandingMap(const CommandLine& commandLine);

/// --par: a beam search, stroke after stroke, for the fewest strokes of the grid that hole out
/// after the given strokes; prints them as brimlow-shot takes them. Returns the exit status:
/// 0 when a holing line was found, 1 otherwise. With --write, the par found (the given
/// strokes with it) goes into par.txt, and a line says what it replaced.
int runParSearch(const CommandLine& commandLine);

/// --check's findings on par.txt: the command line's grid and beam (the defaults unless
/// given) searched up to the par (at most kMostParChecked strokes) on --jobs workers; a note
/// when the search holes out in fewer strokes, when it finds no line within the par, or when
/// it cannot run. Nothing without a usable par.
CourseFindings judgePar(const GameFiles& files, const CommandLine& commandLine);
