// VectorAssertions: comparison of vectors, exact or within a tolerance, with both vectors shown
// when they differ, and bit for bit.
#include "tests/support/VectorAssertions.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>

std::string describe(Vector3 v)
{
    std::ostringstream text;
    text << std::setprecision(9) << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

testing::AssertionResult sameComponents(Vector3 actual, Vector3 expected)
{
    if (actual.x == expected.x && actual.y == expected.y && actual.z == expected.z)
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "got " << describe(actual) << ", expected " << describe(expected);
}

testing::AssertionResult nearComponents(Vector3 actual, Vector3 expected, float tolerance)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        // Written so that a NaN on either side fails.
        if (!(std::fabs(actual[axis] - expected[axis]) <= tolerance))
        {
            std::ostringstream within;
            within << std::setprecision(9) << tolerance;
            return testing::AssertionFailure() << "got " << describe(actual) << ", expected "
                                               << describe(expected) << " within " << within.str();
        }
    }
    return testing::AssertionSuccess();
}

bool sameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool sameBits(Vector3 a, Vector3 b)
{
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}
