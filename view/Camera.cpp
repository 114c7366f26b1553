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

constexpr float kPi = 3.1415926f;
constexpr float kFullTurn = 6.2831852f;
// A tenth of a radian short of straight up or down, where the look-at's up vector fails.
constexpr float kPitchLimit = 1.4707963f;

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
    pitchAngle = static_cast<float>(
        std::asin(static_cast<double>(offset.y) / static_cast<double>(offset.length())));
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
        yawAngle -= kFullTurn;
    }
    if (yawAngle < -kPi)
    {
        yawAngle += kFullTurn;
    }
    pitchAngle = pitchAngle + dPitch;
    if (pitchAngle > kPitchLimit)
    {
        pitchAngle = kPitchLimit;
    }
    if (pitchAngle < -kPitchLimit)
    {
        pitchAngle = -kPitchLimit;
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
