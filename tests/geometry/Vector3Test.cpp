// Vector3Test: componentwise arithmetic, products, and the single-precision rounding they keep.
#include "geometry/Vector3.h"

#include "tests/support/VectorAssertions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{

constexpr float kTwoTo24 = 16777216.0f; // above this, adding 1 to a float is lost

TEST(Vector3Arithmetic, IndexReadsAndWritesXYZ)
{
    Vector3 v(1.0f, 2.0f, 3.0f);
    const Vector3& readOnly = v;
    EXPECT_EQ(readOnly[0], 1.0f);
    EXPECT_EQ(readOnly[1], 2.0f);
    EXPECT_EQ(readOnly[2], 3.0f);
    v[0] = 7.0f;
    v[1] = 8.0f;
    v[2] = 9.0f;
    EXPECT_TRUE(sameComponents(v, {7.0f, 8.0f, 9.0f}));
}

TEST(Vector3DeathTest, IndexOutsideXYZAsserts)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#endif
    Vector3 v(1.0f, 2.0f, 3.0f);
    const Vector3& readOnly = v;
    for (const int index : {-1, 3})
    {
        SCOPED_TRACE(index);
        EXPECT_DEATH(v[index] = 0.0f, "index < 3");
        EXPECT_DEATH((void)readOnly[index], "index < 3");
    }
}

TEST(Vector3Arithmetic, BinaryOperatorsWorkComponentwiseAndLeaveOperands)
{
    const Vector3 a(1.0f, 2.0f, 3.0f);
    const Vector3 b(4.0f, -5.0f, 0.5f);
    EXPECT_TRUE(sameComponents(a + b, {5.0f, -3.0f, 3.5f}));
    EXPECT_TRUE(sameComponents(a - b, {-3.0f, 7.0f, 2.5f}));
    EXPECT_TRUE(sameComponents(a * 2.0f, {2.0f, 4.0f, 6.0f}));
    EXPECT_TRUE(sameComponents(-2.0f * a, {-2.0f, -4.0f, -6.0f}));
    EXPECT_TRUE(sameComponents(b / 2.0f, {2.0f, -2.5f, 0.25f}));
    EXPECT_TRUE(sameComponents(a, {1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(sameComponents(b, {4.0f, -5.0f, 0.5f}));
}

TEST(Vector3Arithmetic, CompoundOperatorsChangeAndReturnTheLeftOperand)
{
    const Vector3 b(4.0f, -5.0f, 0.5f);
    Vector3 a(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(&(a += b), &a);
    EXPECT_TRUE(sameComponents(a, {5.0f, -3.0f, 3.5f}));
    EXPECT_EQ(&(a -= b), &a);
    EXPECT_TRUE(sameComponents(a, {1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(&(a *= 4.0f), &a);
    EXPECT_TRUE(sameComponents(a, {4.0f, 8.0f, 12.0f}));
    EXPECT_EQ(&(a /= 8.0f), &a);
    EXPECT_TRUE(sameComponents(a, {0.5f, 1.0f, 1.5f}));

    // A chain acts on the left operand itself, not on a copy of it.
    Vector3 c(1.0f, 2.0f, 3.0f);
    (c -= b) *= 2.0f;
    EXPECT_TRUE(sameComponents(c, {-6.0f, 14.0f, 5.0f}));
    (c /= 2.0f) += b;
    EXPECT_TRUE(sameComponents(c, {1.0f, 2.0f, 3.0f}));
}

TEST(Vector3Arithmetic, DivisionRoundsEachQuotientOnce)
{
    // 5/3, 7/3 and 10/3 each round to a different float than x times float(1/3), which gives
    // 1.6666667f, 2.3333335f and 3.3333335f.
    const Vector3 v(5.0f, 7.0f, 10.0f);
    const Vector3 expected(1.6666666f, 2.3333333f, 3.3333333f);
    EXPECT_TRUE(sameComponents(v / 3.0f, expected));
    Vector3 inPlace = v;
    inPlace /= 3.0f;
    EXPECT_TRUE(sameComponents(inPlace, expected));
}

TEST(Vector3Products, DotAndCrossExamples)
{
    const Vector3 a(1.0f, 2.0f, 3.0f);
    const Vector3 b(4.0f, 5.0f, 6.0f);
    EXPECT_EQ(a.dot(b), 32.0f);
    EXPECT_TRUE(sameComponents(Vector3(1, 0, 0).cross({0, 1, 0}), {0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(sameComponents(Vector3(0, 1, 0).cross({0, 0, 1}), {1.0f, 0.0f, 0.0f}));
    // Every component differs in size and sign, so a swapped term shows.
    EXPECT_TRUE(sameComponents(a.cross(b), {-3.0f, 6.0f, -3.0f}));
    EXPECT_TRUE(sameComponents(b.cross(a), {3.0f, -6.0f, 3.0f}));
}

TEST(Vector3Products, DotAddsRoundedProductsInTheOrderXYZ)
{
    struct DotCase
    {
        const char* name;
        Vector3 a, b;
        float expected;
    };
    const DotCase cases[] = {
        // x + y rounds back to 2^24 before z cancels it; any other order, or a double sum, gives 1.
        {"MiddleTermLostBeforeCancelling", {kTwoTo24, 1, -kTwoTo24}, {1, 1, 1}, 0.0f},
        // (1 + 2^-12)^2 rounds to 1 + 2^-11 before the sum; kept exact (or fused) it leaves 2^-24.
        {"ProductsRoundedBeforeAdding",
         {1.0f + 0x1p-12f, 1, 0},
         {1.0f + 0x1p-12f, -(1.0f + 0x1p-11f), 0},
         0.0f},
    };
    for (const DotCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.dot(c.b), c.expected);
    }
}

TEST(Vector3Products, SquaredLengthAddsInTheOrderXYZ)
{
    // 2^24 + 1 + 1 is 2^24 when the big term comes first and 2^24 + 2 when it comes last; a double
    // sum gives 2^24 + 2 for both.
    EXPECT_EQ(Vector3(4096, 1, 1).squaredLength(), kTwoTo24);
    EXPECT_EQ(Vector3(1, 1, 4096).squaredLength(), kTwoTo24 + 2.0f);
}

TEST(Vector3Products, LengthIsTheRootOfTheSquaredLength)
{
    EXPECT_EQ(Vector3(3, 0, 4).length(), 5.0f);
    EXPECT_EQ(Vector3(-1, 2, -2).length(), 3.0f);
    EXPECT_EQ(Vector3(0, 0, 0).length(), 0.0f);
}

TEST(Vector3Products, CrossOfParallelVectorsIsExactlyZero)
{
    struct ParallelCase
    {
        const char* name;
        Vector3 a, b;
    };
    const ParallelCase cases[] = {
        {"AlongX", {1, 0, 0}, {2, 0, 0}},
        {"Opposite", {1, 2, 3}, {-3, -6, -9}},
        // Doubling is exact in binary, so the rounded products still cancel.
        {"Inexact", {0.1f, 0.2f, 0.3f}, {0.2f, 0.4f, 0.6f}},
    };
    for (const ParallelCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Vector3 product = c.a.cross(c.b);
        EXPECT_TRUE(sameComponents(product, {0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(product.squaredLength(), 0.0f);
    }
}

struct NormalizeCase
{
    const char* name;
    Vector3 input;
    Vector3 expected;
};

// Name the case in test output rather than dumping its bytes.
void PrintTo(const NormalizeCase& c, std::ostream* out)
{
    *out << c.name;
}

const NormalizeCase kNormalizeCases[] = {
    {"Zero", {0, 0, 0}, {0, 0, 0}},
    {"ThreeFourFive", {3, 0, 4}, {0.6f, 0.0f, 0.8f}},
    // Multiplying by float(1/25) would give 0.59999996f and 0.79999995f.
    {"DividesByTheLength", {15, 0, 20}, {0.6f, 0.0f, 0.8f}},
    {"Negative", {0, -2, 0}, {0, -1, 0}},
    // Squares of about 1e-50 are far below the smallest float, so the squared length is 0.
    {"TinyComponents", {1e-25f, 1e-25f, 1e-25f}, {1e-25f, 1e-25f, 1e-25f}},
    // 2^-150 is half the smallest subnormal and rounds to 0 (ties to even).
    {"SquareJustBelowSubnormal", {0x1p-75f, 0, 0}, {0x1p-75f, 0, 0}},
    // 2^-140 is a subnormal but still above 0, and its root is exactly 2^-70.
    {"SubnormalSquare", {0x1p-70f, 0, 0}, {1, 0, 0}},
};

class Vector3NormalizeTest : public testing::TestWithParam<NormalizeCase>
{
};

TEST_P(Vector3NormalizeTest, ScalesToUnitLengthUnlessTheSquaredLengthRoundsToZero)
{
    const NormalizeCase& c = GetParam();
    Vector3 v = c.input;
    v.normalize();
    EXPECT_TRUE(sameComponents(v, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, Vector3NormalizeTest, testing::ValuesIn(kNormalizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
