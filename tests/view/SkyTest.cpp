// The sky dome: where it stands in the world, and that drawing it leaves the camera's view.
#include "view/Sky.h"

#include "tests/support/Extent.h"
#include "tests/support/FeedbackCapture.h"
#include "tests/support/MatrixAssertions.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{

constexpr float kRadius = 300.0f;
// The box around the dome for feedback.
constexpr float kBox = 500.0f;
constexpr float kPixelsPerUnit = 1.0f;
// Sphere points come from GLU's float sines; a hundredth of a unit on a radius of 300.
constexpr float kPositionTolerance = 1e-2f;

/// The world extents of every polygon vertex `sky` draws, caught with feedback through an
/// identity view and an orthographic box.
std::array<Extent, 3> drawnExtents(const Sky& sky)
{
    const std::vector<FeedbackVertex> vertices =
        captureVertices(kBox, kPixelsPerUnit, GL_3D, 1 << 19, [&sky]() { sky.draw(); });
    std::array<Extent, 3> extents;
    for (const FeedbackVertex& vertex : vertices)
    {
        // The dome is all polygons.
        if (vertex.token != GL_POLYGON_TOKEN)
        {
            ADD_FAILURE() << "unexpected feedback token " << vertex.token;
            break;
        }
        for (int axis = 0; axis < 3; ++axis)
        {
            extents[static_cast<size_t>(axis)].take(vertex.position[axis]);
        }
    }
    return extents;
}

} // namespace

TEST(SkyDome, IsCentredAThirdOfItsRadiusBelowTheOrigin)
{
    const Sky sky(kRadius);
    EXPECT_EQ(sky.radius(), kRadius);
    const std::array<Extent, 3> extents = drawnExtents(sky);
    EXPECT_NEAR(extents[0].low, -300.0f, kPositionTolerance);
    EXPECT_NEAR(extents[0].high, 300.0f, kPositionTolerance);
    EXPECT_NEAR(extents[1].low, -400.0f, kPositionTolerance);
    EXPECT_NEAR(extents[1].high, 200.0f, kPositionTolerance);
    EXPECT_NEAR(extents[2].low, -300.0f, kPositionTolerance);
    EXPECT_NEAR(extents[2].high, 300.0f, kPositionTolerance);
}

TEST(SkyDome, DrawLeavesTheViewAsItWas)
{
    const Sky sky(kRadius);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(3.0, 4.0, 5.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    const Matrix4 view = readGlMatrix();
    sky.draw();
    EXPECT_TRUE(sameEntries(readGlMatrix(), view));
}
