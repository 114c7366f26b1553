// Vector3Triple: the three corners of a triangle.
#pragma once

#include "geometry/Vector3.h"

#include <cassert>

/// Rows 0, 1 and 2, in the order the level file lists a triangle's corners.
struct Vector3Triple
{
    Vector3 rows[3];

    Vector3Triple() = default;
    Vector3Triple(Vector3 a, Vector3 b, Vector3 c)
        : rows{a, b, c}
    {
    }

    /// Row 0, 1 or 2; any other index is a programming error.
    Vector3& row(int index)
    {
        assert(index >= 0 && index < 3);
        return rows[index];
    }
    Vector3 row(int index) const
    {
        assert(index >= 0 && index < 3);
        return rows[index];
    }
};
