// GroundIndex: the upward-facing triangles of a level sorted into a grid seen from above.
#pragma once

#include "game/Level.h"

#include <cstddef>
#include <vector>

/// Answers "which upward-facing triangles may lie over this point?" without trying every
/// triangle, so that checks which ask it at many points stay fast on a modeller's large mesh.
class GroundIndex
{
public:
    /// Sorts the level's upward-facing triangles; `level` must outlive the index.
    explicit GroundIndex(const Level& level);

    /// The upward-facing triangles whose outline, seen from above, may hold (x, z), in file
    /// order: every one that does is among them.
    const std::vector<size_t>& near(double x, double z) const;

private:
    double left_ = 0.0, top_ = 0.0, right_ = 0.0, bottom_ = 0.0;
    double cellSize_ = 1.0;
    size_t columns_ = 0, rows_ = 0;
    std::vector<std::vector<size_t>> cells_;
    std::vector<size_t> none_;
};
