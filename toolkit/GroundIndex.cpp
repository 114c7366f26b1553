// GroundIndex: the upward-facing triangles of a level sorted into a grid seen from above.
#include "toolkit/GroundIndex.h"

#include "toolkit/CourseGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{

// Enough cells for a large mesh to find a handful of triangles in each; no more, so that a
// triangle as wide as the course is listed in a bounded number of them.
constexpr size_t kMostCellsASide = 512;

struct Extent
{
    double left, top, right, bottom;
};

Extent extentOf(const Level& level, const LevelTriangle& triangle)
{
    Extent extent{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (int corner = 0; corner < 3; ++corner)
    {
        const Vector3 v = triangleCorner(level, triangle, corner);
        extent.left = std::min(extent.left, static_cast<double>(v.x));
        extent.right = std::max(extent.right, static_cast<double>(v.x));
        extent.top = std::min(extent.top, static_cast<double>(v.z));
        extent.bottom = std::max(extent.bottom, static_cast<double>(v.z));
    }
    return extent;
}

} // namespace

GroundIndex::GroundIndex(const Level& level)
{
    std::vector<size_t> upward;
    std::vector<Extent> extents;
    for (size_t number = 0; number < level.triangles.size(); ++number)
    {
        if (triangleFacing(level, level.triangles[number]) == Facing::Up)
        {
            upward.push_back(number);
            extents.push_back(extentOf(level, level.triangles[number]));
        }
    }
    if (upward.empty())
    {
        return;
    }
    left_ = top_ = INFINITY;
    right_ = bottom_ = -INFINITY;
    for (const Extent& extent : extents)
    {
        left_ = std::min(left_, extent.left);
        top_ = std::min(top_, extent.top);
        right_ = std::max(right_, extent.right);
        bottom_ = std::max(bottom_, extent.bottom);
    }
    const double span = std::max({right_ - left_, bottom_ - top_, 1e-9});
    for (size_t side =
             std::clamp<size_t>(static_cast<size_t>(std::sqrt(static_cast<double>(upward.size()))),
                                1, kMostCellsASide);
         ; side = (side + 1) / 2)
    {
        Layer layer;
        layer.cellSize = span / static_cast<double>(side);
        layer.columns = static_cast<size_t>(std::floor((right_ - left_) / layer.cellSize)) + 1;
        layer.rows = static_cast<size_t>(std::floor((bottom_ - top_) / layer.cellSize)) + 1;
        layer.cells.resize(layer.columns * layer.rows);
        layers_.push_back(std::move(layer));
        if (side == 1)
        {
            break;
        }
    }
    // In file order, so that every cell lists its triangles in file order too.
    for (size_t index = 0; index < upward.size(); ++index)
    {
        const Extent& extent = extents[index];
        for (size_t at = 0; at < layers_.size(); ++at)
        {
            Layer& layer = layers_[at];
            const size_t firstColumn = static_cast<size_t>((extent.left - left_) / layer.cellSize);
            const size_t lastColumn = std::min(
                static_cast<size_t>((extent.right - left_) / layer.cellSize), layer.columns - 1);
            const size_t firstRow = static_cast<size_t>((extent.top - top_) / layer.cellSize);
            const size_t lastRow = std::min(
                static_cast<size_t>((extent.bottom - top_) / layer.cellSize), layer.rows - 1);
            // The coarsest level takes whatever is left; it has a cell or two a side.
            if (at + 1 < layers_.size() && (lastColumn > firstColumn + 1 || lastRow > firstRow + 1))
            {
                continue;
            }
            for (size_t row = firstRow; row <= lastRow; ++row)
            {
                for (size_t column = firstColumn; column <= lastColumn; ++column)
                {
                    layer.cells[row * layer.columns + column].push_back(upward[index]);
                }
            }
            break;
        }
    }
}

std::vector<size_t> GroundIndex::near(double x, double z) const
{
    std::vector<size_t> found;
    if (layers_.empty() || !(x >= left_ && x <= right_ && z >= top_ && z <= bottom_))
    {
        return found;
    }
    for (const Layer& layer : layers_)
    {
        // The same division as for the triangles' extents: a point on a cell's edge finds the
        // triangles that reach that edge.
        const size_t column =
            std::min(static_cast<size_t>((x - left_) / layer.cellSize), layer.columns - 1);
        const size_t row =
            std::min(static_cast<size_t>((z - top_) / layer.cellSize), layer.rows - 1);
        const std::vector<size_t>& cell = layer.cells[row * layer.columns + column];
        found.insert(found.end(), cell.begin(), cell.end());
    }
    // Each level lists a triangle once at most, and each triangle sits in one level.
    std::sort(found.begin(), found.end());
    return found;
}
