// HeightField: a generated rolling course of any size, for running the game on large courses.
#pragma once

#include "game/Level.h"

#include <cstdint>
#include <string>

/// A course of about `triangleCount` triangles, two per unit square, centred on the origin:
/// gentle hills of grass with bands of plain colour, so drawing changes state now and then.
/// The same count and seed give the same course.
struct HeightField
{
    HeightField(int triangleCount, std::uint32_t seed = 1);

    /// Height of the hills at (x, z), in course units; the triangles' corners lie on it.
    float height(float x, float z) const;
    /// Squares along x and along z.
    int columns = 0;
    int rows = 0;
    Level level;
    /// The numbers of config.txt that fit the field: the ball starts over its centre, the cup
    /// lies a few units away, and the eye looks down on it from behind the ball.
    std::string configText;

private:
    float phaseX_ = 0.0f;
    float phaseZ_ = 0.0f;
};
