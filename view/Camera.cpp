// Camera: looks at the ball from a point on a sphere around it and owns the GL view.
#include "view/Camera.h"

#include "ball/Ball.h"
#include "game/Current.h"
#include "view/Sky.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace
{

// Eight digits are more than a float holds: the wrap and the clamp compare and subtract in
// double, and store the result as a float.
constexpr double kPi = 3.1415926;
constexpr double kFullTurn = 6.2831852;
// A tenth of a radian short of straight up or down, where the look-at's up vector fails.
constexpr double kPitchLimit = 1.4707963;

} // namespace

Camera::Camera(float fieldOfViewDegrees, float aspect, float near, float far, float eyeDistance,
               float lift, Vector3 startEye, Vector3 startTarget)
    : liftDivisor(lift)
    , pitchAngle(0.0f)
    , yawAngle(0.0f)
    , distance(eyeDistance)
    , target(startTarget)
    , eye(startEye)
    , fieldOfView(fieldOfViewDegrees)
    , nearPlane(near)
    , farPlane(far)
{
    setAspect(aspect);
    const Vector3 offset = startEye - startTarget;
    const float length = offset.length();
    // A float quotient; only the arc sine is taken in double.
    const float sine = offset.y / length;
    pitchAngle = static_cast<float>(std::asin(static_cast<double>(sine)));
    setTarget(startTarget);
}

void Camera::setTarget(Vector3 newTarget)
{
    target = newTarget;
    yawAngle = static_cast<float>(
        std::atan2(static_cast<double>(eye.z - target.z), static_cast<double>(eye.x - target.x)));
    updateEye();
}

void Camera::orbit(float dYaw, float dPitch)
{
    yawAngle = yawAngle + dYaw;
    if (yawAngle >= kPi)
    {
        yawAngle = static_cast<float>(yawAngle - kFullTurn);
    }
    if (yawAngle < -kPi)
    {
        yawAngle = static_cast<float>(yawAngle + kFullTurn);
    }
    pitchAngle = pitchAngle + dPitch;
    if (pitchAngle > kPitchLimit)
    {
        pitchAngle = static_cast<float>(kPitchLimit);
    }
    if (pitchAngle < -kPitchLimit)
    {
        pitchAngle = static_cast<float>(-kPitchLimit);
    }
    updateEye();
}

void Camera::zoom(float factor)
{
    const float candidate = factor * distance;
    // Never inside the ball, never out through the sky.
    if (2.0f * currentBall().radius() < candidate && candidate < currentSky().radius() / 2.0f)
    {
        distance = candidate;
    }
    updateEye();
}

void Camera::setOrbit(const CameraOrbit& orbit)
{
    yawAngle = orbit.yaw;
    pitchAngle = orbit.pitch;
    distance = orbit.distance;
    updateEye();
}

void Camera::setAspect(float aspect)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, aspect, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
}

void Camera::updateEye()
{
    const double pitch = pitchAngle;
    const double yawValue = yawAngle;
    const float c = static_cast<float>(std::cos(pitch));
    const Vector3 offset(static_cast<float>(std::cos(yawValue) * distance * c),
                         static_cast<float>(std::sin(pitch) * distance),
                         static_cast<float>(std::sin(yawValue) * distance * c));
    eye = target + offset;
    loadView();
}

void Camera::loadView()
{
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, 0.0, 1.0, 0.0);
    // Lifting the scene by the eye's height over the divisor puts the ball above the
    // window's centre when looking down on it, leaving room to see where it goes.
    const double lift = std::sin(static_cast<double>(pitchAngle)) *
                        (static_cast<double>(distance) / static_cast<double>(liftDivisor));
    glTranslatef(0.0f, static_cast<float>(lift), 0.0f);
}
