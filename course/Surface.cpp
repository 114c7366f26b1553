// Surface: one course shape with the friction and restitution its bounces use.
#include "course/Surface.h"

#include <cassert>

// Ties one owned shape to the friction and restitution of its bounces. Drawing goes straight to
// the shape, while collide packs its arguments and the two coefficients into a ContactQuery for
// it.
Surface::Surface(std::unique_ptr<Shape> ownedShape, float surfaceFriction, float surfaceRestitution)
    : restitution(surfaceRestitution)
    , friction(surfaceFriction)
    , shape(std::move(ownedShape))
{
    // Tests the member, because ownedShape has been moved from by now.
    assert(shape);
}

Surface::Surface(const Surface& other)
    : restitution(other.restitution)
    , friction(other.friction)
    , shape(other.shape->clone())
{
}

Surface& Surface::operator=(const Surface& other)
{
    if (this != &other)
    {
        restitution = other.restitution;
        friction = other.friction;
        shape = other.shape->clone();
    }
    return *this;
}

void Surface::draw() const
{
    shape->draw();
}

float Surface::collide(Segment sweep, float speed, float ballRadius, float tolerance,
                       float restThreshold, Vector3 sweepCentre, float sweepRadius,
                       Vector3& outVelocity, Vector3& outNormal) const
{
    // The shape writes the bounce through outVelocity and outNormal, so the results land in the
    // caller's vectors.
    const ContactQuery query{sweep,         speed,       ballRadius,  tolerance,
                             restThreshold, friction,    restitution, sweepCentre,
                             sweepRadius,   outVelocity, outNormal};
    return shape->collide(query);
}
