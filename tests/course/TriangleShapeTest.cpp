// TriangleShape: the local frame each triangle builds, degenerate triangles and the shared grass.
#include "course/TriangleShape.h"

#include "game/Current.h"
#include "tests/support/BmpFile.h"
#include "tests/support/ContactQueryBuilder.h"
#include "tests/support/GameFixture.h"
#include "tests/support/MatrixAssertions.h"
#include "tests/support/VectorAssertions.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// Both rotations overshoot by under a millionth of their angle, so a half turn misses by
// about 1.5e-4 degrees and moves a corner two units out by about 5e-6.
constexpr float kAngleTolerance = 1e-3f;
constexpr float kFrameTolerance = 2e-5f;

const Vector3 kPlainColour(0.5f, 0.25f, 0.75f);
const Vector3 kGrass(0.0f, -1.0f, 0.0f);

Vector3 localUp(const TriangleShape& triangle)
{
    return transformPoint(triangle.toWorld, Vector3(0.0f, 1.0f, 0.0f));
}

struct FrameCase
{
    const char* name;
    Vector3 v0, v1, v2;
    float angle1, angle2;
    Vector3 local1, local2;
    Vector3 centroid;
    float boundingRadius;
    Vector3 up;
};

// Names the case in test listings, in place of its bytes.
void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << c.name;
}

const float kHalfRoot2 = static_cast<float>(std::sqrt(0.5));
const float kRoot2 = static_cast<float>(std::sqrt(2.0));
const float kRoot32 = static_cast<float>(std::sqrt(32.0));
const float kRoot13By3 = static_cast<float>(std::sqrt(13.0) / 3.0);
const float kRoot500By3 = static_cast<float>(std::sqrt(500.0) / 3.0);
const float kRoot10By3 = static_cast<float>(std::sqrt(10.0) / 3.0);

// clang-format off
// Each row: V0, V1, V2; angle1, angle2; local V1, local V2; centroid, bounding radius; the
// world direction of local +y.
const FrameCase kFrameCases[] = {
    {"QuarterTurn", {0, 0, 0}, {1, 0, 1}, {0, 0, -1}, 90.0f, 0.0f,
     {-1, 0, 1}, {1, 0, 0}, {1.0f / 3.0f, 0, 0}, kRoot13By3, {0, 1, 0}},
    // The same corners in another order: now seen clockwise from above, so local +y is down.
    {"EighthTurnThenHalfTurn", {0, 0, 0}, {0, 0, -1}, {1, 0, 1}, 45.0f, 180.0f,
     {-kHalfRoot2, 0, kHalfRoot2}, {kRoot2, 0, 0}, {1.0f / 3.0f, 0, 0}, kRoot13By3, {0, -1, 0}},
    {"AlreadyAlongX", {0, 0, 0}, {10, 0, 10}, {10, 0, 0}, 0.0f, 0.0f,
     {10, 0, 10}, {10, 0, 0}, {20.0f / 3.0f, 0, 10.0f / 3.0f}, kRoot500By3, {0, 1, 0}},
    // V0 to V2 along -x: a half turn about y brings V2 onto +x and keeps the faces' sides.
    {"AlongMinusXFacingUp", {3, 1, 2}, {2, 1, 1}, {1, 1, 2}, 180.0f, 0.0f,
     {1, 0, 1}, {2, 0, 0}, {2, 1, 5.0f / 3.0f}, kRoot10By3, {0, 1, 0}},
    {"AlongMinusXFacingDown", {3, 1, 2}, {2, 1, 3}, {1, 1, 2}, 180.0f, 180.0f,
     {1, 0, 1}, {2, 0, 0}, {2, 1, 7.0f / 3.0f}, kRoot10By3, {0, -1, 0}},
    // A ramp rising towards -z: V1 starts below the x-z plane, so the second turn is about -x.
    {"RampTurnedAboutMinusX", {0, 0, 0}, {0, -4, 4}, {8, 0, 0}, 0.0f, 45.0f,
     {0, 0, kRoot32}, {8, 0, 0}, {8.0f / 3.0f, -4.0f / 3.0f, 4.0f / 3.0f}, kRoot32,
     {0, kHalfRoot2, kHalfRoot2}},
};
// clang-format on

class TriangleFrame : public testing::TestWithParam<FrameCase>
{
};

TEST_P(TriangleFrame, BuildsTheExpectedFrame)
{
    const FrameCase& c = GetParam();
    const TriangleShape triangle(Vector3Triple(c.v0, c.v1, c.v2), kPlainColour);
    EXPECT_TRUE(triangle.hasArea());
    EXPECT_NEAR(triangle.angle1, c.angle1, kAngleTolerance);
    EXPECT_NEAR(triangle.angle2, c.angle2, kAngleTolerance);
    EXPECT_TRUE(nearComponents(triangle.localVertices.row(0), Vector3(0, 0, 0), kFrameTolerance));
    EXPECT_TRUE(nearComponents(triangle.localVertices.row(1), c.local1, kFrameTolerance));
    EXPECT_TRUE(nearComponents(triangle.localVertices.row(2), c.local2, kFrameTolerance));
    EXPECT_TRUE(nearComponents(triangle.centroid, c.centroid, kFrameTolerance));
    EXPECT_NEAR(triangle.boundingRadius, c.boundingRadius, kFrameTolerance);
    EXPECT_TRUE(nearComponents(localUp(triangle), c.up, kFrameTolerance));
    // The world corners stay as given.
    EXPECT_EQ(triangle.vertices.row(1).x, c.v1.x);
    EXPECT_EQ(triangle.vertices.row(2).z, c.v2.z);
}

INSTANTIATE_TEST_SUITE_P(Examples, TriangleFrame, testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CornerCase
{
    const char* name;
    Vector3 v0, v1, v2;
};

// Names the case in test listings, in place of its bytes.
void PrintTo(const CornerCase& c, std::ostream* out)
{
    *out << c.name;
}

// Tilted triangles where both rotations turn, with V1 above and below V0's level.
const CornerCase kTiltedCases[] = {
    {"BothTurnsFromAbove", {1, 2, 3}, {2, 5, 4}, {4, 1, 6}},
    {"BothTurnsFromBelow", {-3, 0.5f, 2}, {2, -1, 1}, {0, 2, -1}},
    {"Steep", {0, 0, 0}, {0.5f, 5, 1}, {1, 0.25f, -0.5f}},
    {"FarFromTheOrigin", {100, -20, 50}, {97, -18, 55}, {104, -21, 52}},
};

class TriangleFrameMapping : public testing::TestWithParam<CornerCase>
{
};

// toLocal and toWorld must agree with the local corners: a rotation applied in the wrong
// order, or the second turn about the wrong sign of x, breaks one of these.
TEST_P(TriangleFrameMapping, CarriesCornersBetweenWorldAndLocal)
{
    const CornerCase& c = GetParam();
    const TriangleShape triangle(Vector3Triple(c.v0, c.v1, c.v2), kPlainColour);
    const Vector3Triple& local = triangle.localVertices;
    const float scale = std::max((c.v1 - c.v0).length(), (c.v2 - c.v0).length());
    const float tolerance = kFrameTolerance * scale;

    for (int index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(index);
        const Vector3 world = triangle.vertices.row(index);
        EXPECT_TRUE(
            nearComponents(transformPoint(triangle.toLocal, world), local.row(index), tolerance));
        EXPECT_TRUE(nearComponents(transformPoint(triangle.toWorld, local.row(index)), world - c.v0,
                                   tolerance));
    }
    EXPECT_TRUE(nearComponents(local.row(0), Vector3(0, 0, 0), tolerance));
    EXPECT_TRUE(nearComponents(local.row(2), Vector3((c.v2 - c.v0).length(), 0, 0), tolerance));
    EXPECT_NEAR(local.row(1).y, 0.0f, tolerance);
    EXPECT_GE(local.row(1).z, 0.0f);
    EXPECT_NEAR(local.row(1).length(), (c.v1 - c.v0).length(), tolerance);

    Vector3 normal = (c.v1 - c.v0).cross(c.v2 - c.v0);
    normal.normalize();
    EXPECT_TRUE(nearComponents(localUp(triangle), normal, kFrameTolerance));
    // A pure rotation: directions come back without any offset.
    EXPECT_EQ(triangle.toWorld[12], 0.0f);
    EXPECT_EQ(triangle.toWorld[13], 0.0f);
    EXPECT_EQ(triangle.toWorld[14], 0.0f);
}

std::vector<CornerCase> mappingCases()
{
    std::vector<CornerCase> cases(std::begin(kTiltedCases), std::end(kTiltedCases));
    for (const FrameCase& c : kFrameCases)
    {
        cases.push_back({c.name, c.v0, c.v1, c.v2});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Triangles, TriangleFrameMapping, testing::ValuesIn(mappingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TriangleConstruction, LeavesTheModelviewAsItWas)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1.0f, -2.0f, 3.0f);
    glRotatef(30.0f, 1.0f, 1.0f, 0.0f);
    glScalef(2.0f, 0.5f, 1.5f);
    const Matrix4 before = readGlMatrix();
    GLint depthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);

    std::vector<std::unique_ptr<TriangleShape>> triangles;
    for (const FrameCase& c : kFrameCases)
    {
        triangles.push_back(
            std::make_unique<TriangleShape>(Vector3Triple(c.v0, c.v1, c.v2), kPlainColour));
    }
    // A grass triangle and one without area take the other paths through construction.
    triangles.push_back(
        std::make_unique<TriangleShape>(Vector3Triple({0, 0, 0}, {0, 0, 5}, {5, 0, 0}), kGrass));
    triangles.push_back(std::make_unique<TriangleShape>(
        Vector3Triple({1, 1, 1}, {1, 1, 1}, {1, 1, 1}), kPlainColour));
    for (const auto& triangle : triangles)
    {
        triangle->draw();
    }
    const std::unique_ptr<Shape> clone = triangles.front()->clone();

    EXPECT_TRUE(sameEntries(readGlMatrix(), before));
    GLint depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    glLoadIdentity();
}

TEST(TriangleConstruction, CloneBuildsTheSameFrame)
{
    auto source = std::make_unique<TriangleShape>(Vector3Triple({0, 0, 0}, {0, 0, -1}, {1, 0, 1}),
                                                  Vector3(0.2f, 0.3f, 0.4f));
    const std::unique_ptr<Shape> copy = source->clone();
    const auto* const clone = dynamic_cast<const TriangleShape*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->colour.y, 0.3f);
    EXPECT_TRUE(sameEntries(clone->toLocal, source->toLocal));
    EXPECT_TRUE(sameEntries(clone->toWorld, source->toWorld));
}

struct DegenerateCase
{
    const char* name;
    Vector3 v0, v1, v2;
};

// Names the case in test listings, in place of its bytes.
void PrintTo(const DegenerateCase& c, std::ostream* out)
{
    *out << c.name;
}

const DegenerateCase kDegenerateCases[] = {
    {"AllCornersTogether", {1, 0, 1}, {1, 0, 1}, {1, 0, 1}},
    {"FirstAndThirdTogether", {0, 0, 0}, {1, 0, 1}, {0, 0, 0}},
    {"FirstAndSecondTogether", {0, 0, 0}, {0, 0, 0}, {1, 0, 1}},
    {"SecondAndThirdTogether", {0, 0, 0}, {1, 0, 1}, {1, 0, 1}},
    {"SecondBetweenTheOthers", {0, 0, 0}, {1, 0, 1}, {2, 0, 2}},
    {"SecondBeyondTheThird", {0, 0, 0}, {2, 0, 2}, {1, 0, 1}},
    {"SlopedLine", {1, 1, 1}, {2, 3, 4}, {3, 5, 7}},
    {"LineAlongMinusX", {0, 0, 0}, {-1, 0, 0}, {-2, 0, 0}},
};

class TriangleDegenerate : public testing::TestWithParam<DegenerateCase>
{
};

TEST_P(TriangleDegenerate, NeverTouchesTheBall)
{
    const DegenerateCase& c = GetParam();
    const TriangleShape triangle(Vector3Triple(c.v0, c.v1, c.v2), kPlainColour);
    EXPECT_FALSE(triangle.hasArea());
    for (int index = 0; index < 16; ++index)
    {
        EXPECT_TRUE(std::isfinite(triangle.toLocal[index]));
        EXPECT_TRUE(std::isfinite(triangle.toWorld[index]));
    }
    triangle.draw();

    // Straight through the corners' middle, falling and rising, and along the line itself.
    const Vector3 middle = triangle.centroid;
    const Vector3 lift(0.0f, 2.0f, 0.0f);
    const Segment sweeps[] = {
        {middle + lift, middle - lift},
        {middle - lift, middle + lift},
        {c.v0 + Vector3(0.0f, 0.4f, 0.0f), c.v2 - Vector3(0.0f, 0.4f, 0.0f)},
    };
    for (const Segment& sweep : sweeps)
    {
        ContactQueryBuilder query(sweep);
        query.speed(25.0f);
        EXPECT_EQ(query.collideWith(triangle), 1.0f);
        EXPECT_TRUE(query.outputsUntouched());
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, TriangleDegenerate, testing::ValuesIn(kDegenerateCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A 2 × 2 green 24-bit BMP, each 6-byte row padded to 8.
std::string tinyGrassBmp()
{
    return bytesOf(oneColourBmp(2, 2, {0x30, 0xa0, 0x20}));
}

std::unique_ptr<TriangleShape> grassTriangle(float offset)
{
    return std::make_unique<TriangleShape>(
        Vector3Triple({offset, 0, 0}, {offset, 0, 2}, {offset + 2, 0, 0}), kGrass);
}

std::size_t lineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The grass image is process-wide. ctest gives every test a process of its own; run in one
// process, a triangle of an earlier test may already have tried the load without the file,
// and retryGrassImage lets the next triangle try again just as a new game does.

/// The grass tests build triangles, and games, in a folder of their own.
using TriangleGrass = GameFixture;

TEST_F(TriangleGrass, LoadsTheImageOnceForManyTriangles)
{
    course.write("grass.bmp", tinyGrassBmp());
    TriangleShape::retryGrassImage();

    std::vector<std::unique_ptr<TriangleShape>> triangles;
    triangles.push_back(grassTriangle(0.0f));
    const GLuint texture = TriangleShape::grassTexture();
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);
    for (int index = 1; index < 40; ++index)
    {
        triangles.push_back(grassTriangle(static_cast<float>(index)));
        triangles.push_back(std::make_unique<TriangleShape>(
            Vector3Triple({0, 0, 0}, {0, 0, 1}, {1, 0, 0}), kPlainColour));
    }
    // A second load would have made a second texture name.
    EXPECT_EQ(TriangleShape::grassTexture(), texture);

    // Without the file a second load would fail aloud.
    course.remove("grass.bmp");
    testing::internal::CaptureStderr();
    for (int index = 0; index < 10; ++index)
    {
        triangles.push_back(grassTriangle(static_cast<float>(-index)));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(TriangleShape::grassTexture(), texture);

    // The texture outlives every triangle that used it.
    triangles.clear();
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);
}

TEST_F(TriangleGrass, NewGameKeepsTheLoadedImage)
{
    course.write("grass.bmp", tinyGrassBmp());
    TriangleShape::retryGrassImage();

    currentGame();
    const GLuint texture = TriangleShape::grassTexture();
    ASSERT_NE(texture, 0u);
    discardGame();
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);

    currentGame();
    EXPECT_EQ(TriangleShape::grassTexture(), texture);
    discardGame();

    course.remove("grass.bmp");
    testing::internal::CaptureStderr();
    currentGame();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.find("grass.bmp"), std::string::npos) << messages;
    EXPECT_EQ(TriangleShape::grassTexture(), texture);
}

TEST_F(TriangleGrass, MissingImageIsReportedOnceAndRetriedOnRequest)
{
    if (TriangleShape::grassTexture() != 0)
    {
        GTEST_SKIP() << "an earlier test in this process loaded grass.bmp; run it through ctest";
    }
    TriangleShape::retryGrassImage();

    testing::internal::CaptureStderr();
    std::vector<std::unique_ptr<TriangleShape>> triangles;
    for (int index = 0; index < 5; ++index)
    {
        triangles.push_back(grassTriangle(static_cast<float>(index)));
    }
    std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(TriangleShape::grassTexture(), 0u);
    EXPECT_EQ(lineCount(messages), 1u) << messages;
    EXPECT_EQ(messages.rfind("brimlow-golf: grass.bmp: ", 0), 0u) << messages;

    // Asked to retry while the file is still missing, the next triangle fails once more.
    TriangleShape::retryGrassImage();
    testing::internal::CaptureStderr();
    triangles.push_back(grassTriangle(10.0f));
    triangles.push_back(grassTriangle(11.0f));
    messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(messages), 1u) << messages;
    EXPECT_EQ(TriangleShape::grassTexture(), 0u);

    course.write("grass.bmp", tinyGrassBmp());
    TriangleShape::retryGrassImage();
    testing::internal::CaptureStderr();
    triangles.push_back(grassTriangle(12.0f));
    messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages, "");
    const GLuint texture = TriangleShape::grassTexture();
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);

    // Once loaded, a retry request changes nothing.
    TriangleShape::retryGrassImage();
    triangles.push_back(grassTriangle(13.0f));
    EXPECT_EQ(TriangleShape::grassTexture(), texture);
}

} // namespace
