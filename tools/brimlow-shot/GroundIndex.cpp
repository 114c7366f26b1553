// GroundIndex: the upward-facing triangles of a level sorted into a grid seen from above.
#include "tools/brimlow-shot/GroundIndex.h"

#include "tools/brimlow-shot/CourseGeometry.h"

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
    const size_t side = std::clamp<size_t>(
        static_cast<size_t>(std::sqrt(static_cast<double>(upward.size()))), 1, kMostCellsASide);
    cellSize_ = std::max({right_ - left_, bottom_ - top_, 1e-9}) / static_cast<double>(side);
    columns_ = static_cast<size_t>(std::floor((right_ - left_) / cellSize_)) + 1;
    rows_ = static_cast<size_t>(std::floor((bottom_ - top_) / cellSize_)) + 1;
    cells_.resize(columns_ * rows_);
    // In file order, so that every cell lists its triangles in file order too.
    for (size_t index = 0; index < upward.size(); ++index)
    {
        const Extent& extent = extents[index];
        const size_t firstColumn = static_cast<size_t>((extent.left - left_) / cellSize_);
        const size_t lastColumn = static_cast<size_t>((extent.right - left_) / cellSize_);
        const size_t firstRow = static_cast<size_t>((extent.top - top_) / cellSize_);
        const size_t lastRow = static_cast<size_t>((extent.bottom - top_) / cellSize_);
        for (size_t row = firstRow; row <= lastRow && row < rows_; ++row)
        {
            for (size_t column = firstColumn; column <= lastColumn && column < columns_; ++column)
            {
                cells_[row * columns_ + column].push_back(upward[index]);
            }
        }
    }
}

const std::vector<size_t>& GroundIndex::near(double x, double z) const
{
    if (cells_.empty() || !(x >= left_ && x <= right_ && z >= top_ && z <= bottom_))
    {
        return none_;
    }
    // The same division as for the triangles' extents: a point on a cell's edge finds the
    // triangles that reach that edge.
    const size_t column = static_cast<size_t>((x - left_) / cellSize_);
    const size_t row = static_cast<size_t>((z - top_) / cellSize_);
    return cells_[std::min(row, rows_ - 1) * columns_ + std::min(column, columns_ - 1)];
}
