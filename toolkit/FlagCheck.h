// FlagCheck: the triangles that mark the cup from afar, and the note for a hole without them.
#pragma once

#include "game/GameFiles.h"
#include "toolkit/CourseFindings.h"

/// A flag's triangle, a pole's or a pennant's: every corner within kFlagReach cup radii of the
/// cup's centre seen from above, and the highest at least kFlagHeight cup radii above the cup.
bool isFlagLike(const GameFiles& files, const LevelTriangle& triangle);

/// Cup radii from the cup's centre, seen from above, that a flag stays within.
constexpr double kFlagReach = 3.0;
/// Cup radii above the cup that a flag reaches at least.
constexpr double kFlagHeight = 2.0;

/// A note when no triangle of the level is flag-like.
void findMissingFlag(const GameFiles& files, CourseFindings& findings);
