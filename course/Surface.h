// Surface: one course shape with the friction and restitution its bounces use.
#pragma once

#include "course/Shape.h"
#include "geometry/Segment.h"

#include <memory>

/// Owns exactly one shape; copying a surface clones its shape.
class Surface
{
public:
    Surface(std::unique_ptr<Shape> ownedShape, float surfaceFriction, float surfaceRestitution);
    Surface(const Surface& other);
    Surface(Surface&& other) noexcept = default;
    Surface& operator=(const Surface& other);
    Surface& operator=(Surface&& other) noexcept = default;
    ~Surface() = default;

    void draw() const;
    /// The shape's contact fraction for this sweep, with the surface's coefficients filled in.
    float collide(Segment sweep, float speed, float ballRadius, float tolerance,
                  float restThreshold, Vector3 sweepCentre, float sweepRadius, Vector3& outVelocity,
                  Vector3& outNormal) const;

    float restitution;
    float friction;
    std::unique_ptr<Shape> shape;
};
