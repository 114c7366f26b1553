// CourseGeometry: what a course designer asks of a level's triangles seen from above.
#pragma once

#include "game/Level.h"

#include <cstddef>
#include <optional>
#include <vector>

/// Which way a triangle's face (V1 − V0) × (V2 − V0) points: the ball lands on the side it
/// points to, so a triangle facing down cannot be landed on from above.
enum class Facing
{
    Up,
    Down,
    /// A wall, or a triangle with no area: its normal has no vertical part.
    Sideways
};

Facing triangleFacing(const Level& level, const LevelTriangle& triangle);

/// The height of the triangle's plane above (x, z) when (x, z) lies inside its outline seen
/// from above, edges included; nothing otherwise, or for a sideways triangle. In double.
std::optional<double> heightAbove(const Level& level, const LevelTriangle& triangle, double x,
                                  double z);

/// A corner of the triangle by its place, 0 to 2.
Vector3 triangleCorner(const Level& level, const LevelTriangle& triangle, int corner);

/// Which upward-facing triangles a ball can roll to from triangle `start` over upward-facing
/// ground alone: two of them touch when a corner of one lies within `tolerance` course units of
/// the other's outline (a shared corner, or a corner on the other's edge). Indexed like
/// `level.triangles`; the start itself is reachable, every other non-upward triangle is not.
std::vector<bool> groundReachableFrom(const Level& level, size_t start, double tolerance);

/// Whether the triangle's corners span an area (in double); the ball passes through one that
/// does not.
bool hasArea(const Level& level, const LevelTriangle& triangle);

/// How far `point` is from the nearest point of the triangle, edges and corners included; in
/// double. A triangle with area only.
double distanceToFace(const Level& level, const LevelTriangle& triangle, Vector3 point);

/// How far `point` lies from the triangle's plane along its normal (V1 − V0) × (V2 − V0):
/// positive in front, on the side a ball lands from. A triangle with area only.
double heightOverFace(const Level& level, const LevelTriangle& triangle, Vector3 point);

/// How far along `direction` (in its lengths) the ray from `origin` meets the triangle, edges
/// included; nothing when it misses, runs in the triangle's plane or meets it only at its
/// origin. A triangle with area only; in double.
std::optional<double> rayMeetsFace(const Level& level, const LevelTriangle& triangle,
                                   Vector3 origin, Vector3 direction);
