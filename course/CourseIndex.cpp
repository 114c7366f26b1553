// CourseIndex: finds the few course surfaces a sweep could touch without asking every one.
#include "course/CourseIndex.h"

#include "course/TriangleShape.h"

#include <algorithm>
#include <cmath>

namespace
{

// Cells are about two mean bounding radii wide, so a typical triangle fills about one.
constexpr double kCellsPerMeanRadius = 2.0;
// A triangle whose bounding radius exceeds this many cells would widen every search, so it is
// asked always instead.
constexpr double kLargestFiledRadiusInCells = 1.0;
// No more cells than this many per filed triangle (plus a few), whatever the course's spread.
constexpr double kCellsPerTriangle = 4.0;
constexpr double kSpareCells = 64.0;
// The search reaches this share farther than the bounding spheres, and a little more in
// proportion to the coordinates, which covers every rounding of the triangle's own float test
// (each of its operations is off by at most 6e-8 of its result) and of the search bounds.
constexpr double kRelativeMargin = 1e-5;
constexpr double kAbsoluteMargin = 1e-9;
// Past this reach the triangle's float test may square to infinity and stop rejecting, so
// such a sweep asks everything.
constexpr double kLargestReach = 1e18;

struct Sphere
{
    double x = 0.0;
    double z = 0.0;
    double radius = 0.0;
};

} // namespace

CourseIndex::CourseIndex(const std::vector<Surface>& surfaces)
    : surfaceCount_(surfaces.size())
{
    std::vector<std::uint32_t> filedSurfaces;
    std::vector<Sphere> spheres;
    double radiusSum = 0.0;
    for (std::size_t index = 0; index < surfaces.size(); ++index)
    {
        const auto* triangle = dynamic_cast<const TriangleShape*>(surfaces[index].shape.get());
        const auto number = static_cast<std::uint32_t>(index);
        if (!triangle || !isFinite(triangle->centroid) || !std::isfinite(triangle->boundingRadius))
        {
            // Its own test cannot be predicted from here, so it is never left out.
            alwaysAsked_.push_back(number);
            continue;
        }
        filedSurfaces.push_back(number);
        spheres.push_back({triangle->centroid.x, triangle->centroid.z, triangle->boundingRadius});
        radiusSum += triangle->boundingRadius;
    }
    if (filedSurfaces.empty())
    {
        return;
    }
    const double meanRadius = radiusSum / static_cast<double>(filedSurfaces.size());
    cellSize_ = meanRadius > 0.0 ? meanRadius * kCellsPerMeanRadius : 1.0;

    // Set the big ones apart, then span the grid over the centroids of the rest.
    const double largestFiled = cellSize_ * kLargestFiledRadiusInCells;
    std::size_t kept = 0;
    double minX = 0.0, maxX = 0.0, minZ = 0.0, maxZ = 0.0;
    for (std::size_t entry = 0; entry < filedSurfaces.size(); ++entry)
    {
        const Sphere sphere = spheres[entry];
        if (sphere.radius > largestFiled)
        {
            alwaysAsked_.push_back(filedSurfaces[entry]);
            continue;
        }
        if (kept == 0)
        {
            minX = maxX = sphere.x;
            minZ = maxZ = sphere.z;
        }
        minX = std::min(minX, sphere.x);
        maxX = std::max(maxX, sphere.x);
        minZ = std::min(minZ, sphere.z);
        maxZ = std::max(maxZ, sphere.z);
        largestRadius_ = std::max(largestRadius_, sphere.radius);
        filedSurfaces[kept] = filedSurfaces[entry];
        spheres[kept] = sphere;
        ++kept;
    }
    filedSurfaces.resize(kept);
    spheres.resize(kept);
    std::sort(alwaysAsked_.begin(), alwaysAsked_.end());
    if (kept == 0)
    {
        return;
    }

    // Coarser cells for a course spread thinly over a wide area.
    const double cellLimit = kCellsPerTriangle * static_cast<double>(kept) + kSpareCells;
    for (;;)
    {
        const double columns = std::floor((maxX - minX) / cellSize_) + 1.0;
        const double rows = std::floor((maxZ - minZ) / cellSize_) + 1.0;
        if (columns * rows <= cellLimit)
        {
            columns_ = static_cast<int>(columns);
            rows_ = static_cast<int>(rows);
            break;
        }
        cellSize_ *= std::max(1.01, std::sqrt(columns * rows / cellLimit));
    }
    originX_ = minX;
    originZ_ = minZ;
    farX_ = maxX;
    farZ_ = maxZ;

    // Filed cell by cell in list order, so each cell's surfaces come out ascending.
    const std::size_t cellCount = static_cast<std::size_t>(columns_) * rows_;
    std::vector<std::uint32_t> cellOf(kept);
    cellStart_.assign(cellCount + 1, 0);
    for (std::size_t entry = 0; entry < kept; ++entry)
    {
        const int column = cellAlong(spheres[entry].x, originX_, columns_);
        const int row = cellAlong(spheres[entry].z, originZ_, rows_);
        cellOf[entry] = static_cast<std::uint32_t>(row) * columns_ + column;
        ++cellStart_[cellOf[entry] + 1];
    }
    for (std::size_t cell = 0; cell < cellCount; ++cell)
    {
        cellStart_[cell + 1] += cellStart_[cell];
    }
    filed_.resize(kept);
    std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t entry = 0; entry < kept; ++entry)
    {
        filed_[next[cellOf[entry]]++] = filedSurfaces[entry];
    }
}

int CourseIndex::cellAlong(double value, double origin, int cells) const
{
    // The same monotonic formula for centroids and search bounds: a centroid at or beyond a
    // bound never lands in a cell short of the bound's.
    const double cell = std::floor((value - origin) / cellSize_);
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(cells - 1)));
}

bool CourseIndex::collect(Vector3 sweepCentre, float sweepRadius,
                          std::vector<std::uint32_t>& candidates) const
{
    candidates.clear();
    const double reach = static_cast<double>(sweepRadius) + largestRadius_;
    if (!isFinite(sweepCentre) || !std::isfinite(sweepRadius) || !(reach <= kLargestReach))
    {
        return false;
    }
    candidates.insert(candidates.end(), alwaysAsked_.begin(), alwaysAsked_.end());
    if (filed_.empty())
    {
        return true;
    }

    // A triangle filed outside these cells has its centroid farther than its own reach from
    // the sweep centre along x or z alone, so its squared-distance test rejects the sweep.
    const double centreX = sweepCentre.x;
    const double centreZ = sweepCentre.z;
    const double margin = reach * (1.0 + kRelativeMargin) +
                          (1.0 + std::fabs(centreX) + std::fabs(centreZ)) * kAbsoluteMargin;
    const double lowX = centreX - margin;
    const double highX = centreX + margin;
    const double lowZ = centreZ - margin;
    const double highZ = centreZ + margin;
    if (highX < originX_ || highZ < originZ_ || lowX > farX_ || lowZ > farZ_)
    {
        // Off the course: every centroid lies beyond the bounds.
        return true;
    }
    const int firstColumn = cellAlong(lowX, originX_, columns_);
    const int lastColumn = cellAlong(highX, originX_, columns_);
    const int firstRow = cellAlong(lowZ, originZ_, rows_);
    const int lastRow = cellAlong(highZ, originZ_, rows_);
    for (int row = firstRow; row <= lastRow; ++row)
    {
        // A row's cells lie side by side, so its stretch of columns is one run of surfaces.
        const std::size_t rowStart = static_cast<std::size_t>(row) * columns_;
        const auto first = filed_.begin() + cellStart_[rowStart + firstColumn];
        const auto last = filed_.begin() + cellStart_[rowStart + lastColumn + 1];
        candidates.insert(candidates.end(), first, last);
    }
    std::sort(candidates.begin(), candidates.end());
    return true;
}
