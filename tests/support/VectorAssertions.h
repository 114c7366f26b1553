// VectorAssertions: comparison of vectors, exact or within a tolerance, with both vectors shown
// when they differ, and bit for bit.
#pragma once

#include "geometry/Vector3.h"

#include <gtest/gtest.h>

#include <string>

/// "(x, y, z)" with every digit a float holds.
std::string describe(Vector3 v);

/// Success when every component is equal; use as EXPECT_TRUE(sameComponents(a, b)).
testing::AssertionResult sameComponents(Vector3 actual, Vector3 expected);

/// Success when no component differs by more than `tolerance`.
testing::AssertionResult nearComponents(Vector3 actual, Vector3 expected, float tolerance);

/// True when the two floats have the same bits: unlike ==, 0 and -0 differ and a NaN matches
/// its own bits. For results that must be exactly those of another run.
bool sameBits(float a, float b);

/// sameBits for every component.
bool sameBits(Vector3 a, Vector3 b);
