// Vector3TripleTest: the rows keep the corners in the order given, and only rows 0 to 2 exist.
#include "geometry/Vector3Triple.h"

#include "tests/support/VectorAssertions.h"

#include <gtest/gtest.h>

namespace
{

// Reads three distinct corners back through the const row(), then writes through the mutable one;
// a separate death test tries the index just past each end of the range.
TEST(Vector3Triple, RowsAreTheCornersInTheOrderGiven)
{
    Vector3Triple corners({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    const Vector3Triple& readOnly = corners;
    EXPECT_TRUE(sameComponents(readOnly.row(0), {1, 2, 3}));
    EXPECT_TRUE(sameComponents(readOnly.row(1), {4, 5, 6}));
    EXPECT_TRUE(sameComponents(readOnly.row(2), {7, 8, 9}));
    // Writing through row(1) and reading rows[1] shows that the mutable accessor hands out the
    // stored row itself, not a copy.
    corners.row(1).y = -5.0f;
    EXPECT_TRUE(sameComponents(corners.rows[1], {4, -5, 6}));
}

TEST(Vector3TripleDeathTest, RowOutsideTheThreeAsserts)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#endif
    Vector3Triple corners;
    const Vector3Triple& readOnly = corners;
    for (const int index : {-1, 3})
    {
        SCOPED_TRACE(index);
        EXPECT_DEATH(corners.row(index).x = 0.0f, "index < 3");
        EXPECT_DEATH((void)readOnly.row(index), "index < 3");
    }
}

} // namespace
