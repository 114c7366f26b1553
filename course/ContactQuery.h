// ContactQuery: one sweep of the ball, as a shape's contact test receives it.
#pragma once

#include "geometry/Segment.h"
#include "geometry/Vector3.h"

/// The ball's path over the remaining time of a step and what a contact needs to answer it.
struct ContactQuery
{
    Segment sweep;        ///< centre now → centre after the remaining time
    float speed;          ///< length of the ball's velocity, course units per second
    float ballRadius;     ///< course units
    float tolerance;      ///< least descent that counts as approaching; slack at the face
    float restThreshold;  ///< bounce components below this become 0, course units per second
    float friction;       ///< the surface's tangential damping factor
    float restitution;    ///< the surface's normal bounce factor
    Vector3 sweepCentre;  ///< midpoint of the sweep
    float sweepRadius;    ///< radius around sweepCentre that holds the ball all along the sweep
    Vector3& outVelocity; ///< written on contact: the ball's velocity after it, world frame
    Vector3& outNormal;   ///< written on contact: unit contact normal, world frame
};

/// The fraction a contact test returns when the ball touches nothing.
constexpr float kNoContact = 1.0f;
