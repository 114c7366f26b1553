// SegmentQueriesTest: nearest parameters on one segment and on a pair of segments.
#include "geometry/SegmentQueries.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace
{

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// For results whose exact value is a rounded ratio such as 3/5, where only the case taken matters.
constexpr float kRoundingTolerance = 1e-6f;
constexpr float kExact = 0.0f;

struct ClosestCase
{
    const char* name;
    Vector3 start, end, point;
    float expected;
};

// Name the case in test output rather than dumping its bytes.
void PrintTo(const ClosestCase& c, std::ostream* out)
{
    *out << c.name;
}

const ClosestCase kClosestCases[] = {
    {"ZeroLength", {0, 0, 0}, {0, 0, 0}, {4, 4, 4}, 0.0f},
    {"ZeroLengthWhateverThePoint", {1, 2, 3}, {1, 2, 3}, {kNaN, 0, 0}, 0.0f},
    {"PastEnd", {0, 0, 0}, {2, 0, 0}, {3, 5, 0}, 1.0f},
    {"BeforeStart", {0, 0, 0}, {2, 0, 0}, {-1, 5, 0}, 0.0f},
    {"Middle", {0, 0, 0}, {2, 0, 0}, {1, 5, 0}, 0.5f},
    // Measured from the start: (1.5, 6, -4) along (2, 0, 0) is 3, over 4.
    {"OffsetStart", {1, 1, 1}, {3, 1, 1}, {2.5f, 7, -3}, 0.75f},
    // 3 over the square of float(sqrt 5), which is a little above 5; 3/5 would give 0.6f.
    {"DividesByTheSquareOfTheRoundedLength", {0, 0, 0}, {1, 2, 0}, {1, 1, 0}, 0.59999996f},
    {"NaNPoint", {0, 0, 0}, {2, 0, 0}, {kNaN, 0, 0}, 0.0f},
    // The dot product and the length both overflow to infinity, and infinity over infinity is
    // NaN, which counts as before the start.
    {"OverflowBecomesNaN", {0, 0, 0}, {1e20f, 0, 0}, {5e19f, 0, 0}, 0.0f},
};

class ClosestParameterTest : public testing::TestWithParam<ClosestCase>
{
};

TEST_P(ClosestParameterTest, ClampsToTheSegment)
{
    const ClosestCase& c = GetParam();
    EXPECT_EQ(closestParameterOnSegment(c.start, c.end, c.point), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosestParameterTest, testing::ValuesIn(kClosestCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The comment on each row gives the parameters (s, t) of the nearest points of the two lines, and
// from them the case k = [t < 0] + 2 [t > 1] + 3 [s < 0] + 6 [s > 1]. The oblique rows use
// P (0, 0, 0)-(4, 0, 0) and a second segment along (3, 4, 0) or (-3, 4, 0) at height z = 1, so
// recomputing a parameter from an end point gives something other than the line's parameter.
struct PairCase
{
    const char* name;
    Vector3 p0, p1, q0, q1;
    float s, t;
    float tolerance = kExact;
};

void PrintTo(const PairCase& c, std::ostream* out)
{
    *out << c.name;
}

const PairCase kPairCases[] = {
    // k = 0: lines (0.5, 0.5).
    {"Case0Crossing", {0, 0, 0}, {2, 0, 0}, {1, -1, 1}, {1, 1, 1}, 0.5f, 0.5f},
    // k = 1: lines (0.5, -0.5); s from Q0.
    {"Case1TBeforeStart", {0, 0, 0}, {4, 0, 0}, {2, 1, 0}, {2, 3, 0}, 0.5f, 0.0f},
    // k = 2: lines (0.5, 1.5); s from Q1 = (0.5, -2, 1) is 2/16.
    {"Case2TPastEnd", {0, 0, 0}, {4, 0, 0}, {-2.5f, -6, 1}, {0.5f, -2, 1}, 0.125f, 1.0f},
    // k = 3: lines (-0.5, 0.5); t from P0 is (3, 4, 0).(3.5, 2, -1) / 25 = 18.5 / 25.
    {"Case3SBeforeStart", {0, 0, 0}, {4, 0, 0}, {-3.5f, -2, 1}, {-0.5f, 2, 1}, 0.0f, 0.74f},
    // k = 4: lines (-4, -1); |t d2| = sqrt 5 < |s d1| = 4, so s is clamped and t is 3 / 5.
    {"Case4ClampsS", {0, 0, 0}, {1, 0, 0}, {-2, 1, 0}, {0, 2, 0}, 0.0f, 0.6f, kRoundingTolerance},
    // k = 4: lines (-0.25, -0.5); |t d2| = 2.5 is not below |s d1| = 1, so t is clamped and s
    // comes from Q0 = (0.5, 2, 1). Clamping s instead would give (0, 0).
    {"Case4ClampsT", {0, 0, 0}, {4, 0, 0}, {0.5f, 2, 1}, {3.5f, 6, 1}, 0.125f, 0.0f},
    // k = 5: lines (-1, 1.25) with d2 = (-3, 4, 0); recomputing t from P0 would give 0.77.
    {"Case5BothClamped", {0, 0, 0}, {4, 0, 0}, {-0.25f, -5, 1}, {-3.25f, -1, 1}, 0.0f, 1.0f},
    // k = 6: lines (1.5, 0.5); t from P1 is (3, 4, 0).(-0.5, 2, -1) / 25 = 6.5 / 25.
    {"Case6SPastEnd", {0, 0, 0}, {4, 0, 0}, {4.5f, -2, 1}, {7.5f, 2, 1}, 1.0f, 0.26f},
    // k = 7: lines (1.5, -0.5).
    {"Case7BothClamped", {0, 0, 0}, {4, 0, 0}, {6, 1, 0}, {6, 3, 0}, 1.0f, 0.0f},
    // k = 7: lines (2, -0.25) with d2 = (-3, 4, 0); recomputing t from P1 would give 0.23.
    {"Case7ObliqueBothClamped", {0, 0, 0}, {4, 0, 0}, {7.25f, 1, 1}, {4.25f, 5, 1}, 1.0f, 0.0f},
    // k = 8: lines (1.5, 2); past the ends by 1 and sqrt 5, so t is clamped and s is 2 / 4.
    {"Case8ClampsT", {0, 0, 0}, {2, 0, 0}, {-1, 0, 2}, {1, 0, 1}, 0.5f, 1.0f},
    // k = 8: lines (3, 1.5); past the ends by 8 and 2.5, so s is clamped and t from P1 is
    // (3, 4, 0).(-3.5, 6, -1) / 25 = 13.5 / 25. Clamping t instead would give (1, 1).
    {"Case8ClampsS", {0, 0, 0}, {4, 0, 0}, {7.5f, -6, 1}, {10.5f, -2, 1}, 1.0f, 0.54f},
    {"ParallelOverlapping", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 1, 0}, -1.0f, -1.0f},
    {"AntiParallel", {0, 0, 0}, {1, 2, 3}, {5, -1, 2}, {3, -5, -4}, -1.0f, -1.0f},
    // d2 = (1, 2^-11, 0): b^2 = 1 but e a = 1 + 2^-22, so the lines are not parallel and cross at
    // the middle of both.
    {"NearlyParallel", {0, 0, 0}, {1, 0, 0}, {0, -0x1p-12f, 0}, {1, 0x1p-12f, 0}, 0.5f, 0.5f},
    // d2 = (1, 2^-12, 0): its squared length 1 + 2^-24 rounds to 1, so the test sees b^2 = e a.
    {"ParallelOnceRounded", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1.0f + 0x1p-12f, 0}, -1.0f, -1.0f},
    {"FirstIsAPoint", {0, 0, 0}, {0, 0, 0}, {-1, 1, 0}, {1, 1, 0}, 0.0f, 0.5f},
    // The squared length of (1e-25, 0, 0) rounds to 0, so it is a point too.
    {"FirstRoundsToAPoint", {0, 0, 0}, {1e-25f, 0, 0}, {-1, 1, 0}, {1, 1, 0}, 0.0f, 0.5f},
    {"SecondIsAPoint", {0, 0, 0}, {4, 0, 0}, {1, 7, 3}, {1, 7, 3}, 0.25f, 0.0f},
    {"BothArePoints", {1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {4, 5, 6}, 0.0f, 0.0f},
    // NaN parameters count as below 0 (case 4); s recomputed from the NaN Q0 is NaN, clamped to 0.
    {"NaNInputGivesZeros", {0, 0, 0}, {4, 0, 0}, {kNaN, 1, 0}, {2, 3, 0}, 0.0f, 0.0f},
    // Finite input, but e and f overflow, so t = inf / -inf is NaN and so is s: case 4 again, and
    // s from Q0 is 8 / 16. Taking the NaN t as in range would give case 3 and (0, 0).
    {"OverflowToNaN", {0, 0, 0}, {4, 0, 0}, {2, 1e20f, 0}, {2, 3e20f, 0}, 0.5f, 0.0f},
};

class SegmentPairTest : public testing::TestWithParam<PairCase>
{
};

TEST_P(SegmentPairTest, ClampsTheLineSolutionByCase)
{
    const PairCase& c = GetParam();
    float s = 99.0f;
    float t = 99.0f;
    closestSegmentParameters(c.p0, c.p1, c.q0, c.q1, s, t);
    if (c.tolerance == kExact)
    {
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(t, c.t);
    }
    else
    {
        EXPECT_NEAR(s, c.s, c.tolerance);
        EXPECT_NEAR(t, c.t, c.tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SegmentPairTest, testing::ValuesIn(kPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
