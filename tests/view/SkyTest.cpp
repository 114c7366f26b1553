// The sky dome: where it stands in the world, and that drawing it leaves the camera's view.
#include "view/Sky.h"

#include "tests/support/FeedbackCapture.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{

constexpr float kRadius = 300.0f;
// The box around the dome for feedback; world = window / kPixelsPerUnit - kBox.
constexpr float kBox = 500.0f;
constexpr float kPixelsPerUnit = 1.0f;
// Sphere points come from GLU's float sines; a hundredth of a unit on a radius of 300.
constexpr float kPositionTolerance = 1e-2f;

using Matrix = std::array<float, 16>;

Matrix modelview()
{
    Matrix m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

struct Extent
{
    float low = 1e9f, high = -1e9f;
    void take(float value)
    {
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

/// The world extents of every polygon vertex `sky` draws, caught with feedback through an
/// identity view and an orthographic box.
std::array<Extent, 3> drawnExtents(const Sky& sky)
{
    const std::vector<GLfloat> buffer =
        captureFeedback(kBox, kPixelsPerUnit, GL_3D, 1 << 19, [&sky]() { sky.draw(); });
    std::array<Extent, 3> extents;
    size_t i = 0;
    while (i < buffer.size())
    {
        // The dome is all polygons.
        if (static_cast<GLint>(buffer[i]) != GL_POLYGON_TOKEN)
        {
            ADD_FAILURE() << "unexpected feedback token " << buffer[i];
            break;
        }
        const size_t count = static_cast<size_t>(buffer[i + 1]);
        i += 2;
        for (size_t k = 0; k < count; ++k, i += 3)
        {
            extents[0].take(buffer[i] / kPixelsPerUnit - kBox);
            extents[1].take(buffer[i + 1] / kPixelsPerUnit - kBox);
            // The ortho box maps z in [-kBox, kBox] to depth 1 .. 0.
            extents[2].take(kBox * (1.0f - 2.0f * buffer[i + 2]));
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
    const Matrix view = modelview();
    sky.draw();
    EXPECT_EQ(modelview(), view);
}
