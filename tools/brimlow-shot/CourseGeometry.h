// CourseGeometry: what a course designer asks of a level's triangles seen from above.
#pragma once

#include "game/Level.h"

#include <optional>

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
