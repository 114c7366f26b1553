// Matrix4Test: transformPoint reads the column-major layout and rounds as it accumulates.
#include "geometry/Matrix4.h"

#include "tests/support/VectorAssertions.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace
{

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kTwoTo24 = 16777216.0f; // above this, adding 1 to a float is lost

Matrix4 translation(float x, float y, float z)
{
    Matrix4 m;
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

Matrix4 quarterTurnAboutZ()
{
    Matrix4 m;
    m[0] = 0.0f;
    m[1] = 1.0f;
    m[4] = -1.0f;
    m[5] = 0.0f;
    return m;
}

struct TransformCase
{
    const char* name;
    Matrix4 matrix;
    Vector3 point;
    Vector3 expected;
};

// Name the case in test output rather than dumping its bytes.
void PrintTo(const TransformCase& c, std::ostream* out)
{
    *out << c.name;
}

const TransformCase kTransformCases[] = {
    {"Identity", Matrix4{}, {1.5f, -2.0f, 3.25f}, {1.5f, -2.0f, 3.25f}},
    {"QuarterTurnTakesXToY", quarterTurnAboutZ(), {1, 0, 0}, {0, 1, 0}},
    {"QuarterTurnTakesYToMinusX", quarterTurnAboutZ(), {0, 1, 0}, {-1, 0, 0}},
    {"QuarterTurnKeepsZ", quarterTurnAboutZ(), {0, 0, 1}, {0, 0, 1}},
    {"Translation", translation(5, 6, 7), {1, 1, 1}, {6, 7, 8}},
    // Entry i holds i + 1, so row r, column c sits at 4c + r and nothing is transposed.
    {"ColumnMajorLayout",
     Matrix4{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
     {1, 2, 3},
     {51, 58, 65}},
    // Any read of indices 3, 7, 11 or 15 (or a divide by a fourth coordinate) would spoil it.
    {"BottomRowNotRead",
     Matrix4{{1, 0, 0, kNaN, 0, 1, 0, kNaN, 0, 0, 1, kNaN, 5, 6, 7, 0}},
     {1, 2, 3},
     {6, 8, 10}},
    // 2^24 + 1 rounds back to 2^24, and so does adding the next 1; the translation then
    // cancels it. A double sum, or the translation added first, gives 2 in each component.
    {"EachPartialSumRoundedTranslationLast",
     Matrix4{{1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, -kTwoTo24, -kTwoTo24, -kTwoTo24, 1}},
     {kTwoTo24, 1, 1},
     {0, 0, 0}},
};

TEST(Matrix4DeathTest, ElementOutsideTheSixteenAsserts)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#endif
    Matrix4 m;
    const Matrix4& readOnly = m;
    EXPECT_EQ(readOnly[15], 1.0f);
    for (const int index : {-1, 16})
    {
        SCOPED_TRACE(index);
        EXPECT_DEATH(m[index] = 0.0f, "index < 16");
        EXPECT_DEATH((void)readOnly[index], "index < 16");
    }
}

class TransformPointTest : public testing::TestWithParam<TransformCase>
{
};

TEST_P(TransformPointTest, AppliesTheUpperThreeRowsToThePoint)
{
    const TransformCase& c = GetParam();
    EXPECT_TRUE(sameComponents(transformPoint(c.matrix, c.point), c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformPointTest, testing::ValuesIn(kTransformCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
