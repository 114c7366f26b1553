// Matrix4: a 4 × 4 matrix in OpenGL's column-major memory order, and its point transform.
#pragma once

#include "geometry/Vector3.h"

#include <cassert>

/// Sixteen floats as glGetFloatv(GL_MODELVIEW_MATRIX) writes them: row r, column c at 4c + r.
struct Matrix4
{
    float values[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// Element 0 to 15, in the order above; any other index is a programming error.
    float& operator[](int index)
    {
        assert(index >= 0 && index < 16);
        return values[index];
    }
    float operator[](int index) const
    {
        assert(index >= 0 && index < 16);
        return values[index];
    }
    float* data() { return values; }
    const float* data() const { return values; }
};

/// The upper three rows of `m` applied to (v, 1); the bottom row is not read.
Vector3 transformPoint(const Matrix4& m, Vector3 v);
