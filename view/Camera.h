// Camera: looks at the ball from a point on a sphere around it and owns the GL view.
#pragma once

#include "geometry/Vector3.h"
#include "view/CameraOrbit.h"

/// An orbit camera: heading, elevation and distance around a look-at point. It loads the
/// modelview whenever one of them changes and the projection when the aspect changes.
class Camera
{
public:
    /// Angles of the first view come from `eye` relative to `target`; the eye is then placed at
    /// `eyeDistance`. `lift` must not be 0 and `eye` must not lie straight above or below
    /// `target` (the configuration reader refuses both).
    Camera(float fieldOfViewDegrees, float aspect, float near, float far, float eyeDistance,
           float lift, Vector3 eye, Vector3 target);

    /// Looks at `newTarget`, keeping distance and elevation and swinging round to trail it.
    void setTarget(Vector3 newTarget);
    /// Turns the heading (wrapped into [-3.1415926, 3.1415926)) and the elevation (clamped to
    /// ±1.4707963), both in radians.
    void orbit(float dYaw, float dPitch);
    /// Scales the distance, refusing a step that would not stay strictly between twice the
    /// ball's radius and half the sky's radius.
    void zoom(float factor);
    /// The heading, radians from +x towards +z.
    float yaw() const { return yawAngle; }
    /// Loads the projection for `aspect` (width ÷ height); the modelview stays as it was.
    void setAspect(float aspect);
    /// Loads the modelview for the view as it stands, as every change of it does.
    void loadView();
    CameraOrbit orbitAngles() const { return {yawAngle, pitchAngle, distance}; }
    /// Stands at `orbit` about the target, exactly as given.
    void setOrbit(const CameraOrbit& orbit);

    float liftDivisor;
    float pitchAngle;
    float yawAngle;
    float distance;
    Vector3 target;
    Vector3 eye;
    float fieldOfView;
    float nearPlane;
    float farPlane;

private:
    void updateEye();
};
