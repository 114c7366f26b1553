// Level: the course as level.txt lists it, read and checked before any game is built.
#pragma once

#include "geometry/Vector3.h"

#include <istream>
#include <string>
#include <string_view>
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

/// The farthest a vertex coordinate may lie from 0, in course units.
constexpr float kMaxCoordinate = 1000000.0f;

/// True for a triangle whose corners, in float, span no area: the ball passes through it.
bool hasNoArea(Vector3 v0, Vector3 v1, Vector3 v2);

/// Reads a level from `in`; anything after the last triangle is ignored. Throws DataError
/// naming `fileName` and the line for a missing, malformed or overlong number, a negative
/// count or one larger than the rest of the file can hold, a coordinate beyond
/// kMaxCoordinate, or an index outside the vertex list; and without a line for a stream that
/// cannot be read or holds more than NumberReader::kMaxFileBytes. A triangle count of 0 or
/// less is an empty course. With a contact `tolerance` above 0, a course reaching where floats
/// lie farther apart than it gets a warning naming its farthest coordinate.
Level readLevel(std::istream& in, const std::string& fileName, float tolerance = 0.0f);

/// The same, from the file's bytes.
Level readLevelText(std::string_view text, const std::string& fileName, float tolerance = 0.0f);

/// Opens `path` and reads it. A name that does not exist gives an empty course and a warning;
/// any other file that cannot be read (not a regular file, a broken link, no permission, too
/// large) throws DataError.
Level readLevelFile(const std::string& path, float tolerance = 0.0f);

/// The level as level.txt lists it, one vertex or triangle a line (indices and colour apart),
/// each number the shortest decimal that reads back as exactly its float.
std::string levelText(const Level& level);
