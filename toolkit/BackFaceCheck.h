// BackFaceCheck: walls whose back faces ground a ball can reach, which the ball passes through.
#pragma once

#include "game/GameFiles.h"
#include "toolkit/CourseFindings.h"
#include "toolkit/GroundIndex.h"

#include <cstddef>

/// A triangle stops the ball from its front only. Casts straight lines from points a ball's
/// radius above the upward-facing ground it can roll to from triangle `startGround` (leaving
/// out points with ground overhead, inside a box or under a bridge, and points nearer a steep
/// triangle than the ball's radius, where no ball fits) to points of every steep
/// triangle (steeper than 60 degrees either way, flags aside), the nearest points on each
/// side first: a line that meets the triangle's back before any front of another one is a
/// ball passing through it. Each such triangle is one problem naming the ground the ball comes
/// from, and the fix: listing its corners the other way round where no line meets its front,
/// a back face where lines meet both sides.
void findWallsReachedFromBehind(const GameFiles& files, const GroundIndex& groundIndex,
                                size_t startGround, CourseFindings& findings);
