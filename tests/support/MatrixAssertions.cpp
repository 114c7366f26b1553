// MatrixAssertions: comparison of 4 × 4 matrices, exact or within a tolerance, and GL's current
// matrices read back to compare.
#include "tests/support/MatrixAssertions.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace
{

/// Compares entry by entry with `close`, naming each entry that fails it.
template <typename Close>
testing::AssertionResult compareEntries(const Matrix4& actual, const Matrix4& expected, Close close)
{
    std::ostringstream differences;
    // Nine significant digits tell apart two different finite floats, so a failing pair does not
    // print as the same number.
    differences << std::setprecision(9);
    for (int index = 0; index < 16; ++index)
    {
        // Both predicates passed in are false for a NaN, so an entry with a NaN on either side is
        // listed as a difference.
        if (!close(actual[index], expected[index]))
        {
            differences << " entry " << index << ": got " << actual[index] << ", expected "
                        << expected[index] << ";";
        }
    }
    if (differences.str().empty())
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "matrices differ:" << differences.str();
}

} // namespace

Matrix4 readGlMatrix(GLenum which)
{
    Matrix4 matrix;
    // GL writes sixteen floats column by column, so a translation sits at entries 12 to 14 of a
    // modelview.
    glGetFloatv(which, matrix.data());
    return matrix;
}

testing::AssertionResult sameEntries(const Matrix4& actual, const Matrix4& expected)
{
    // Plain == lets 0 match -0.
    return compareEntries(actual, expected, [](float got, float want) { return got == want; });
}

testing::AssertionResult nearEntries(const Matrix4& actual, const Matrix4& expected,
                                     float tolerance)
{
    testing::AssertionResult result =
        compareEntries(actual, expected, [tolerance](float got, float want) {
            // The bound itself passes. Equal infinities fail, since their difference is NaN.
            return std::fabs(got - want) <= tolerance;
        });
    if (!result)
    {
        // Each << on an AssertionResult formats through a stream of its own, so a precision set
        // there would not reach the number.
        std::ostringstream within;
        within << std::setprecision(9) << tolerance;
        result << " (within " << within.str() << ")";
    }
    return result;
}
