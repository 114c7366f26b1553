// ImportedFaces: a model's faces added to a level as the triangles that draw them.
#pragma once

#include "game/Level.h"
#include "game/TriangleOrigins.h"

#include <string>
#include <vector>

/// A face whose front leans less than 60 degrees from level (its normal's up part is above
/// this share) is ground a ball lands and rolls on; a steeper one is a wall.
constexpr double kGroundUpShare = 0.5;

/// Adds faces to a level in the model's order: each split as it is drawn (a flat convex face
/// as a fan from its first corner, a flat concave one ear by ear, its front kept), each
/// triangle's place kept in the origins. With `doubleSided` every triangle that is not ground
/// (walls, undersides) is followed by its reverse, so that it stops a ball from both sides;
/// ground keeps one side, since its reverse would face down under it, where no ball comes
/// from. A bent or self-crossing face is refused, with what to do about it.
class ImportedFaces
{
public:
    ImportedFaces(Level& level, TriangleOrigins& origins, bool doubleSided,
                  std::vector<std::string>& messages);

    /// Adds the face whose corners are these vertices of the level (every one listed), from
    /// `place` ("hole.obj:17"). Triangles with no area are left out, one line each.
    void add(const std::vector<int>& corners, Vector3 colour, const std::string& place);

    /// How many faces were refused: while any is, the import writes no level.
    size_t refused() const { return refused_; }

private:
    void addTriangle(int first, int second, int third, Vector3 colour, const std::string& place);

    Level& level_;
    TriangleOrigins& origins_;
    bool doubleSided_;
    std::vector<std::string>& messages_;
    size_t refused_ = 0;
};
