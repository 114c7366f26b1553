// MatrixAssertions: comparison of 4 × 4 matrices, exact or within a tolerance, and GL's current
// matrices read back to compare.
#pragma once

#include "geometry/Matrix4.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

/// The matrix GL holds for `which`, GL_MODELVIEW_MATRIX or GL_PROJECTION_MATRIX.
Matrix4 readGlMatrix(GLenum which = GL_MODELVIEW_MATRIX);

/// Success when all sixteen entries are equal; a failure lists every entry that differs.
testing::AssertionResult sameEntries(const Matrix4& actual, const Matrix4& expected);

/// Success when no entry differs by more than `tolerance`.
testing::AssertionResult nearEntries(const Matrix4& actual, const Matrix4& expected,
                                     float tolerance);
