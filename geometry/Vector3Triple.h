// Vector3Triple: the three corners of a triangle.
#pragma once

#include "geometry/Vector3.h"

/// Rows 0, 1 and 2, in the order the level file lists a triangle's corners.
struct Vector3Triple
{
    Vector3 rows[3];

    Vector3Triple() = default;
    Vector3Triple(Vector3 a, Vector3 b, Vector3 c)
        : rows{a, b, c}
    {
    }

    /// Row 0, 1 or 2; callers pass nothing else.
    Vector3& row(int index) { return rows[index]; }
    Vector3 row(int index) const { return rows[index]; }
};
