// VectorAssertions: comparison of vectors, exact or within a tolerance, with both vectors shown
// when they differ.
#include "tests/support/VectorAssertions.h"

#include <cmath>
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
