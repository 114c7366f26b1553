// The orbit camera: its first view, the orbit's wrap and clamp, the zoom's bounds and the view
// it loads into GL.
#include "view/Camera.h"

#include "ball/Ball.h"
#include "game/Current.h"
#include "game/Game.h"
#include "tests/support/GameFixture.h"
#include "tests/support/MatrixAssertions.h"
#include "tests/support/VectorAssertions.h"
#include "view/Sky.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace
{

constexpr float kAngleTolerance = 1e-5f;
constexpr float kLengthTolerance = 1e-4f;
// Matrix entries reach about 100 here; a few float steps of that.
constexpr float kMatrixTolerance = 1e-4f;
constexpr float kPitchLimit = 1.4707963f;

/// The modelview a camera at `eye` looking at `target` loads, with the scene then lifted by
/// `lift`, built here from GLU alone.
Matrix4 lookAtThenLift(Vector3 eye, Vector3 target, float lift)
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, 0.0, 1.0, 0.0);
    glTranslatef(0.0f, lift, 0.0f);
    const Matrix4 m = readGlMatrix(GL_MODELVIEW_MATRIX);
    glPopMatrix();
    return m;
}

/// The eye on its sphere around the target, and the view loaded for exactly that eye.
void expectViewOfItsAngles(const Camera& camera)
{
    const double c = std::cos(camera.pitchAngle);
    const double d = camera.distance;
    EXPECT_NEAR(camera.eye.x, camera.target.x + std::cos(camera.yawAngle) * c * d,
                kLengthTolerance);
    EXPECT_NEAR(camera.eye.y, camera.target.y + std::sin(camera.pitchAngle) * d, kLengthTolerance);
    EXPECT_NEAR(camera.eye.z, camera.target.z + std::sin(camera.yawAngle) * c * d,
                kLengthTolerance);
    const float lift = static_cast<float>(std::sin(camera.pitchAngle) * d / camera.liftDivisor);
    EXPECT_TRUE(nearEntries(readGlMatrix(GL_MODELVIEW_MATRIX),
                            lookAtThenLift(camera.eye, camera.target, lift), kMatrixTolerance));
}

/// A camera looking along -x at the origin from `distance`, so heading and elevation start at
/// exactly 0 and an orbit sets them to what a test wants.
Camera levelCamera(float distance, float liftDivisor = 4.0f)
{
    return Camera(45.0f, 1.0f, 0.1f, 1000.0f, distance, liftDivisor, Vector3(1, 0, 0),
                  Vector3(0, 0, 0));
}

} // namespace

struct FirstViewCase
{
    const char* name;
    Vector3 eye;
    Vector3 target;
    float distance;
    float pitch;
    float yaw;
};

void PrintTo(const FirstViewCase& c, std::ostream* out)
{
    *out << c.name;
}

const FirstViewCase kFirstViewCases[] = {
    {"EyeUpAndAlongZ", {0, 10, 10}, {0, 0, 0}, 8.0f, 0.7853982f, 1.5707964f},
    {"TargetOffTheOrigin", {-3, 2, 3}, {1, 2, 3}, 5.0f, 0.0f, 3.1415927f},
    // Only orbit clamps the elevation; the first one is taken as it comes, here just above
    // the orbit's limit.
    {"SteepEyeIsNotClamped", {1, 10, 0}, {0, 0, 0}, 6.0f, 1.4711277f, 0.0f},
};

class FirstViewTest : public testing::TestWithParam<FirstViewCase>
{
};

TEST_P(FirstViewTest, TakesAnglesFromTheEyeAndPlacesItAtTheDistance)
{
    const FirstViewCase& c = GetParam();
    const Camera camera(45.0f, 1.0f, 0.1f, 1000.0f, c.distance, 4.0f, c.eye, c.target);
    EXPECT_NEAR(camera.pitchAngle, c.pitch, kAngleTolerance);
    EXPECT_NEAR(camera.yawAngle, c.yaw, kAngleTolerance);
    EXPECT_EQ(camera.distance, c.distance);
    EXPECT_NEAR((camera.eye - camera.target).length(), c.distance, kLengthTolerance);
    expectViewOfItsAngles(camera);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstViewTest, testing::ValuesIn(kFirstViewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraFirstPitch, IsTheArcSineOfAFloatQuotient)
{
    // (eye.y − target.y) ÷ |eye − target| divided in float; only the arc sine in double. A
    // double quotient lands one float step away in each of these.
    const struct
    {
        Vector3 eye;
        float pitch;
    } cases[] = {
        {{0, 1, 1}, 0x1.921fb4p-1f}, {{0, 1, 4}, 0x1.f5b762p-3f}, {{0, 1, 7}, 0x1.229aeep-3f}};
    for (const auto& c : cases)
    {
        const Camera camera(45.0f, 1.0f, 0.1f, 1000.0f, 5.0f, 4.0f, c.eye, Vector3(0, 0, 0));
        EXPECT_EQ(camera.pitchAngle, c.pitch) << describe(c.eye);
    }
}

struct OrbitCase
{
    const char* name;
    float startYaw, dYaw, yaw;
    float startPitch, dPitch, pitch;
};

void PrintTo(const OrbitCase& c, std::ostream* out)
{
    *out << c.name;
}

// The wrap compares with 3.1415926 and subtracts 6.2831852 in double, storing a float.
float wrapped(float yaw, double turn)
{
    return static_cast<float>(static_cast<double>(yaw) + turn);
}

// The float nearest 3.1415926 lies just below it; the next float up is the first to wrap.
const float kFloatPi = 3.1415926f;
const float kAboveFloatPi = std::nextafter(kFloatPi, 4.0f);

const OrbitCase kOrbitCases[] = {
    // About -3.13 and 3.13.
    {"YawPastPlusPiWraps", 3.12f, 0.03f, wrapped(3.12f + 0.03f, -6.2831852), 0, 0, 0},
    {"YawPastMinusPiWraps", -3.12f, -0.03f, wrapped(-3.12f - 0.03f, 6.2831852), 0, 0, 0},
    {"YawOfFloatPiStaysBelowPi", 0.0f, kFloatPi, kFloatPi, 0, 0, 0},
    {"YawJustAbovePiWraps", 0.0f, kAboveFloatPi, wrapped(kAboveFloatPi, -6.2831852), 0, 0, 0},
    {"YawOfExactlyMinusPiStays", 0.0f, -kFloatPi, -kFloatPi, 0, 0, 0},
    // A long horizontal middle drag: the wrap is applied once, not until in range.
    {"LargeYawStepWrapsOnce", 0.0f, 10.0f, wrapped(10.0f, -6.2831852), 0, 0, 0},
    {"PitchClampsAbove", 0, 0, 0, 1.46f, 0.02f, kPitchLimit},
    {"PitchStaysClampedAbove", 0, 0, 0, kPitchLimit, 0.02f, kPitchLimit},
    {"PitchClampsBelow", 0, 0, 0, -1.46f, -0.02f, -kPitchLimit},
    {"PitchStaysClampedBelow", 0, 0, 0, -kPitchLimit, -0.3f, -kPitchLimit},
    {"PitchJustInsideIsKept", 0, 0, 0, 1.46f, 0.01f, 1.46f + 0.01f},
};

class OrbitTest : public testing::TestWithParam<OrbitCase>
{
};

TEST_P(OrbitTest, WrapsYawAndClampsPitch)
{
    const OrbitCase& c = GetParam();
    Camera camera = levelCamera(10.0f);
    camera.orbit(c.startYaw, c.startPitch);
    ASSERT_EQ(camera.yawAngle, c.startYaw);
    ASSERT_EQ(camera.pitchAngle, c.startPitch);
    camera.orbit(c.dYaw, c.dPitch);
    EXPECT_EQ(camera.yawAngle, c.yaw);
    EXPECT_EQ(camera.pitchAngle, c.pitch);
    expectViewOfItsAngles(camera);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrbitTest, testing::ValuesIn(kOrbitCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A ball of radius 1 and a sky of radius 100 published for the zoom to read.
class CameraZoom : public testing::Test
{
protected:
    CameraZoom()
    {
        publishBall(&ball_);
        publishSky(&sky_);
    }
    ~CameraZoom() override
    {
        publishBall(nullptr);
        publishSky(nullptr);
    }

private:
    Ball ball_{Vector3(0, 0, 0), 1.0f, Vector3(0, 0, 0), Vector3(1, 1, 1)};
    Sky sky_{100.0f};
};

struct ZoomCase
{
    const char* name;
    float distance, factor, expected;
};

void PrintTo(const ZoomCase& c, std::ostream* out)
{
    *out << c.name;
}

const ZoomCase kZoomCases[] = {
    {"OutToHalfTheSkyIsRefused", 40.0f, 1.25f, 40.0f},
    {"InToTwiceTheBallIsRefused", 2.5f, 0.8f, 2.5f},
    {"OutInsideTheBandIsTaken", 39.0f, 1.25f, 39.0f * 1.25f},
    {"InInsideTheBandIsTaken", 2.6f, 0.8f, 2.6f * 0.8f},
    // Refused whole, not clamped to the bound.
    {"FarOutIsRefusedWhole", 40.0f, 3.0f, 40.0f},
};

class ZoomTest : public CameraZoom, public testing::WithParamInterface<ZoomCase>
{
};

TEST_P(ZoomTest, KeepsTheDistanceStrictlyInsideTheBand)
{
    const ZoomCase& c = GetParam();
    Camera camera = levelCamera(c.distance);
    camera.orbit(0.7f, 0.3f);
    camera.zoom(c.factor);
    EXPECT_EQ(camera.distance, c.expected);
    EXPECT_EQ(camera.yawAngle, 0.7f);
    EXPECT_EQ(camera.pitchAngle, 0.3f);
    expectViewOfItsAngles(camera);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomTest, testing::ValuesIn(kZoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraZoom, RefusedStepStillReloadsTheView)
{
    Camera camera = levelCamera(40.0f);
    camera.orbit(0.7f, 0.3f);
    const Matrix4 view = readGlMatrix(GL_MODELVIEW_MATRIX);
    glLoadIdentity();
    glTranslatef(1.0f, 2.0f, 3.0f);
    camera.zoom(1.25f);
    EXPECT_EQ(camera.distance, 40.0f);
    EXPECT_TRUE(nearEntries(readGlMatrix(GL_MODELVIEW_MATRIX), view, kMatrixTolerance));
}

struct LiftCase
{
    const char* name;
    float pitch;
    float lift;
};

void PrintTo(const LiftCase& c, std::ostream* out)
{
    *out << c.name;
}

const LiftCase kLiftCases[] = {
    // sin 0.5 × 100 / 4, about 12.0.
    {"EyeAboveLiftsTheScene", 0.5f, static_cast<float>(std::sin(0.5) * 25.0)},
    {"EyeBelowLowersTheScene", -0.5f, static_cast<float>(-std::sin(0.5) * 25.0)},
    {"LevelEyeHasNoShift", 0.0f, 0.0f},
};

class LiftTest : public testing::TestWithParam<LiftCase>
{
};

TEST_P(LiftTest, ShiftsTheSceneByTheEyesHeightOverTheDivisor)
{
    const LiftCase& c = GetParam();
    Camera camera = levelCamera(100.0f, 4.0f);
    camera.orbit(0.0f, c.pitch);
    EXPECT_TRUE(nearEntries(readGlMatrix(GL_MODELVIEW_MATRIX),
                            lookAtThenLift(camera.eye, camera.target, c.lift), kMatrixTolerance));
    // The same picture as a camera whose eye and look-at point are both lowered by the lift.
    const Vector3 down(0.0f, c.lift, 0.0f);
    EXPECT_TRUE(nearEntries(readGlMatrix(GL_MODELVIEW_MATRIX),
                            lookAtThenLift(camera.eye - down, camera.target - down, 0.0f),
                            kMatrixTolerance));
}

INSTANTIATE_TEST_SUITE_P(Cases, LiftTest, testing::ValuesIn(kLiftCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTarget, NewTargetKeepsDistanceAndPitchAndFacesTheOldEye)
{
    Camera camera(45.0f, 1.0f, 0.1f, 1000.0f, 10.0f, 4.0f, Vector3(0, 5, 10), Vector3(0, 0, 0));
    const Vector3 oldEye = camera.eye;
    const float pitch = camera.pitchAngle;
    const Vector3 newTarget(5, 0, 0);
    camera.setTarget(newTarget);

    EXPECT_EQ(camera.distance, 10.0f);
    EXPECT_EQ(camera.pitchAngle, pitch);
    EXPECT_NEAR(camera.yawAngle, std::atan2(oldEye.z - newTarget.z, oldEye.x - newTarget.x),
                kAngleTolerance);
    EXPECT_GT(camera.eye.x, oldEye.x);
    // Trailing: the new eye stands on the horizontal line from the new target through the old eye.
    const float crossY = (camera.eye.z - newTarget.z) * (oldEye.x - newTarget.x) -
                         (camera.eye.x - newTarget.x) * (oldEye.z - newTarget.z);
    EXPECT_NEAR(crossY, 0.0f, kLengthTolerance);
    EXPECT_NEAR((camera.eye - camera.target).length(), 10.0f, kLengthTolerance);
    expectViewOfItsAngles(camera);
}

TEST(CameraAspect, ReloadsOnlyTheProjectionAndReturnsToModelview)
{
    Camera camera = levelCamera(10.0f);
    camera.orbit(0.4f, 0.2f);
    const Matrix4 view = readGlMatrix(GL_MODELVIEW_MATRIX);
    camera.setAspect(2.0f);

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_TRUE(sameEntries(readGlMatrix(GL_MODELVIEW_MATRIX), view));

    const Matrix4 projection = readGlMatrix(GL_PROJECTION_MATRIX);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 2.0, 0.1, 1000.0);
    const Matrix4 expected = readGlMatrix(GL_PROJECTION_MATRIX);
    glMatrixMode(GL_MODELVIEW);
    EXPECT_TRUE(nearEntries(projection, expected, kMatrixTolerance));
}

/// The game's own camera, through the reshape's forward.
class GameAspect : public GameFixture
{
protected:
    static Matrix4 perspective(double aspect)
    {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluPerspective(45.0, aspect, 0.1, 1000.0);
        const Matrix4 m = readGlMatrix(GL_PROJECTION_MATRIX);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        return m;
    }
};

TEST_F(GameAspect, DividesWidthByHeight)
{
    Game& game = currentGame();
    game.setAspect(400.0f, 300.0f);
    EXPECT_TRUE(nearEntries(readGlMatrix(GL_PROJECTION_MATRIX), perspective(400.0f / 300.0f),
                            kMatrixTolerance));
}

TEST_F(GameAspect, ZeroHeightLeavesTheProjectionAsItWas)
{
    Game& game = currentGame();
    game.setAspect(400.0f, 200.0f);
    const Matrix4 before = readGlMatrix(GL_PROJECTION_MATRIX);
    const Matrix4 view = readGlMatrix(GL_MODELVIEW_MATRIX);
    game.setAspect(400.0f, 0.0f);
    EXPECT_TRUE(sameEntries(readGlMatrix(GL_PROJECTION_MATRIX), before));
    EXPECT_TRUE(sameEntries(readGlMatrix(GL_MODELVIEW_MATRIX), view));
    EXPECT_TRUE(nearEntries(before, perspective(2.0), kMatrixTolerance));
}
