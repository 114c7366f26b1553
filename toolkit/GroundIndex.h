// GroundIndex: the upward-facing triangles of a level sorted into a grid seen from above.
#pragma once

#include "game/Level.h"

#include <cstddef>
#include <vector>

/// Answers "which upward-facing triangles may lie over this point?" without trying every
/// triangle, so that checks which ask it at many points stay fast on a modeller's large mesh.
/// The grid has levels, each with half the cells a side of the one below, and each triangle
/// is listed in the finest level where its outline's box spans at most two cells each way:
/// at most four entries a triangle, so a course of long or stacked triangles costs memory
/// linear in its triangles, not in their pairs.
class GroundIndex
{
public:
    /// Sorts the level's upward-facing triangles; `level` must outlive the index.
    explicit GroundIndex(const Level& level);

    /// The upward-facing triangles whose outline, seen from above, may hold (x, z), in file
    /// order: every one that does is among them.
    std::vector<size_t> near(double x, double z) const;

private:
    /// One level of the grid: square cells of one size, row after row.
    struct Layer
    {
        double cellSize = 1.0;
        size_t columns = 0, rows = 0;
        std::vector<std::vector<size_t>> cells;
    };

    double left_ = 0.0, top_ = 0.0, right_ = 0.0, bottom_ = 0.0;
    /// The finest first.
    std::vector<Layer> layers_;
};
