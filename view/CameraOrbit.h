// CameraOrbit: where the camera stands about the ball, to be kept across a restart.
#pragma once

/// The camera's heading and elevation in radians, and its distance from the ball.
struct CameraOrbit
{
    float yaw = 0.0f;
    float pitch = 0.0f;
    float distance = 0.0f;

    bool operator==(const CameraOrbit&) const = default;
};
