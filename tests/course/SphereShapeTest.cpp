// SphereShape: never a contact, and a clone is a separate sphere from where the source stood.
#include "course/SphereShape.h"

#include "tests/support/ContactQueryBuilder.h"
#include "tests/support/VectorAssertions.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace
{

// draw() is left alone: glutSolidSphere ends the process when GLUT was never initialised.

struct SweepCase
{
    const char* name;
    Vector3 start;
    Vector3 end;
};

// Names the case in test listings, in place of its bytes.
void PrintTo(const SweepCase& c, std::ostream* out)
{
    *out << c.name;
}

// The sphere sits at (1, 2, 3) with radius 0.5; every sweep below meets it, or would.
const SweepCase kSweepCases[] = {
    {"ThroughTheCentre", {1.0f, 4.0f, 3.0f}, {1.0f, 0.0f, 3.0f}},
    {"StartingInside", {1.0f, 2.1f, 3.0f}, {3.0f, 2.1f, 3.0f}},
    {"StandingAtTheCentre", {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
    {"GrazingTheSurface", {0.0f, 2.5f, 3.0f}, {2.0f, 2.5f, 3.0f}},
};

class SphereShapeCollide : public testing::TestWithParam<SweepCase>
{
};

TEST_P(SphereShapeCollide, ReportsNoContactAndWritesNothing)
{
    const SweepCase& c = GetParam();
    const SphereShape sphere(Vector3(1.0f, 2.0f, 3.0f), 0.5f, Vector3(1.0f, 1.0f, 1.0f));
    ContactQueryBuilder query(c.start, c.end);
    query.ballRadius(0.25f).restThreshold(0.44f).friction(0.3f).restitution(0.4f);
    EXPECT_EQ(query.collideWith(sphere), 1.0f);
    EXPECT_TRUE(query.outputsUntouched());
}

INSTANTIATE_TEST_SUITE_P(Sweeps, SphereShapeCollide, testing::ValuesIn(kSweepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SphereShapeClone, StartsAtTheMovedPositionAndMovesOnItsOwn)
{
    SphereShape source(Vector3(1.0f, 2.0f, 3.0f), 0.5f, Vector3(0.2f, 0.4f, 0.6f));
    source.setPosition(Vector3(-4.0f, 5.0f, -6.0f));
    const std::unique_ptr<Shape> copy = source.clone();
    auto* const clone = dynamic_cast<SphereShape*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(sameComponents(clone->position(), {-4.0f, 5.0f, -6.0f}));
    EXPECT_EQ(clone->radius(), 0.5f);
    EXPECT_TRUE(sameComponents(clone->colour, {0.2f, 0.4f, 0.6f}));

    source.setPosition(Vector3(7.0f, 8.0f, 9.0f));
    EXPECT_TRUE(sameComponents(clone->position(), {-4.0f, 5.0f, -6.0f}));
    clone->setPosition(Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_TRUE(sameComponents(source.position(), {7.0f, 8.0f, 9.0f}));
    EXPECT_TRUE(sameComponents(clone->position(), {0.0f, -1.0f, 0.0f}));
}

} // namespace
