// TriangleOrigins: where each triangle of a level was drawn, such as "hole.obj:17".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// A side table kept beside a level that an import writes (level.txt holds no comments): the
/// place in the model each triangle came from, in the level's order, so that a message about
/// a triangle names the line the designer edits rather than a line of level.txt.
class TriangleOrigins
{
public:
    /// The next triangle came from `place` ("hole.obj:17", "hole.gltf: mesh Green").
    void add(const std::string& place);
    size_t size() const { return triangles_.size(); }
    /// The place of triangle `number`; empty beyond those added.
    std::string placeOf(size_t number) const;
    /// `finding`, a line about the level such as the course check writes, with every
    /// "level.txt:L: triangle T" and "triangle T (level.txt:L)" naming T's place instead of
    /// level.txt (the level's line kept in brackets in the first form). Triangles without
    /// a place are left as they are.
    std::string retold(const std::string& finding) const;

private:
    /// The distinct places in order of first use; a face's triangles share one.
    std::vector<std::string> places_;
    std::vector<std::uint32_t> triangles_;
};
