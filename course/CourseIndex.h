// CourseIndex: finds the few course surfaces a sweep could touch without asking every one.
#pragma once

#include "course/Surface.h"
#include "geometry/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// A uniform grid in x–z over the course triangles' bounding spheres, each triangle filed in
/// the cell of its centroid. Shapes other than triangles, triangles far larger than the rest
/// and triangles with non-finite data are kept apart and asked always.
class CourseIndex
{
public:
    /// Indexes nothing: every surface counts as added after it.
    CourseIndex() = default;
    /// Indexes `surfaces` as they stand; the index does not follow later changes to them.
    explicit CourseIndex(const std::vector<Surface>& surfaces);

    /// How many surfaces, from the front of the list, the index covers.
    std::size_t surfaceCount() const { return surfaceCount_; }
    /// Surfaces that every sweep asks; the rest are filed in the grid.
    std::size_t alwaysAskedCount() const { return alwaysAsked_.size(); }

    /// Clears `candidates` and fills it, in ascending list order, with every covered surface
    /// whose own bounding-sphere test might not reject a sweep with this centre and radius:
    /// every surface left out would certainly reject it. Returns false, leaving `candidates`
    /// empty, for a sweep that is not finite or too large to bound; the caller must then ask
    /// every surface. Allocates only when `candidates` has less capacity than surfaceCount().
    bool collect(Vector3 sweepCentre, float sweepRadius,
                 std::vector<std::uint32_t>& candidates) const;

private:
    /// The cell column (or row) holding coordinate `value`, from the grid's `origin`.
    int cellAlong(double value, double origin, int cells) const;

    std::size_t surfaceCount_ = 0;
    std::vector<std::uint32_t> alwaysAsked_;
    /// Surfaces filed in the grid, cell by cell, each cell's in ascending order.
    std::vector<std::uint32_t> filed_;
    /// Where each cell's surfaces start in filed_, row after row (z), plus the end.
    std::vector<std::uint32_t> cellStart_;
    int columns_ = 0;
    int rows_ = 0;
    double cellSize_ = 1.0;
    double originX_ = 0.0;
    double originZ_ = 0.0;
    /// The largest centroid x and z among the filed triangles.
    double farX_ = 0.0;
    double farZ_ = 0.0;
    /// The largest bounding radius among the filed triangles, course units.
    double largestRadius_ = 0.0;
};
