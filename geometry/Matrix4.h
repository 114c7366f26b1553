// Matrix4: a 4 × 4 matrix in OpenGL's column-major memory order, and its point transform.
#pragma once

#include "geometry/Vector3.h"

/// Sixteen floats as glGetFloatv(GL_MODELVIEW_MATRIX) writes them: row r, column c at 4c + r.
struct Matrix4
{
    float values[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& operator[](int index) { return values[index]; }
    float operator[](int index) const { return values[index]; }
    float* data() { return values; }
    const float* data() const { return values; }
};

/// The upper three rows of `m` applied to (v, 1); the bottom row is not read.
Vector3 transformPoint(const Matrix4& m, Vector3 v);
