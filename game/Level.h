// Level: the course as level.txt lists it, read and checked before any game is built.
#pragma once

#include "geometry/Vector3.h"

#include <istream>
#include <string>
#include <vector>

/// One triangle of the file: three zero-based vertex indices and its colour (green -1: grass).
struct LevelTriangle
{
    int indices[3] = {0, 0, 0};
    Vector3 colour;
    /// Line of level.txt on which the triangle's first index stands.
    int line = 0;
};

/// The vertex list and the triangles, in file order, every index known to be in range.
struct Level
{
    std::vector<Vector3> vertices;
    std::vector<LevelTriangle> triangles;
    /// Problems that leave the course playable, one line each, such as a triangle with no area.
    std::vector<std::string> warnings;
};

/// The most vertices or triangles a level may announce; more is taken for a damaged file.
constexpr int kMaxLevelCount = 100000;
/// The farthest a vertex coordinate may lie from 0, in course units.
constexpr float kMaxCoordinate = 1000000.0f;

/// Reads a level from `in`; anything after the last triangle is ignored. Throws DataError
/// naming `fileName` and the line for a missing or malformed number, a negative or too large
/// count, a coordinate beyond kMaxCoordinate, or an index outside the vertex list, and without
/// a line for a stream that cannot be read. A triangle count of 0 or less is an empty course.
Level readLevel(std::istream& in, const std::string& fileName);

/// Opens `path` and reads it. A file that cannot be opened gives an empty course and a warning.
Level readLevelFile(const std::string& path);
