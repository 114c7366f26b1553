// ContactQueryBuilder: a contact query for a shape test, with the usual ball unless told
// otherwise, and the two output vectors it writes into.
#include "tests/support/ContactQueryBuilder.h"

#include "tests/support/VectorAssertions.h"

// Collects the inputs of one contact query and assembles them on demand. Setters return the
// builder so that calls chain, build() packs the values together with this builder's velocity and
// normal, and collideWith() puts the result to a shape. Nothing resets the two outputs between
// queries, so outputsUntouched() answers for all queries made so far.
ContactQueryBuilder::ContactQueryBuilder(Vector3 start, Vector3 end)
{
    values_.sweep = {start, end};
}

ContactQueryBuilder::ContactQueryBuilder(const Segment& sweep)
{
    values_.sweep = sweep;
}

ContactQueryBuilder& ContactQueryBuilder::speed(float value)
{
    values_.speed = value;
    return *this;
}

ContactQueryBuilder& ContactQueryBuilder::ballRadius(float value)
{
    values_.ballRadius = value;
    return *this;
}

ContactQueryBuilder& ContactQueryBuilder::tolerance(float value)
{
    values_.tolerance = value;
    return *this;
}

ContactQueryBuilder& ContactQueryBuilder::restThreshold(float value)
{
    values_.restThreshold = value;
    return *this;
}

ContactQueryBuilder& ContactQueryBuilder::friction(float value)
{
    values_.friction = value;
    return *this;
}

ContactQueryBuilder& ContactQueryBuilder::restitution(float value)
{
    values_.restitution = value;
    return *this;
}

ContactQueryBuilder& ContactQueryBuilder::boundingSphere(Vector3 centre, float radius)
{
    // A flag, not a special radius, marks the sphere as given, so even a zero centre and radius
    // are used as they are.
    sphereGiven_ = true;
    values_.sweepCentre = centre;
    values_.sweepRadius = radius;
    return *this;
}

ContactQuery ContactQueryBuilder::build() &
{
    const ContactQueryValues& v = values_;
    Vector3 centre = v.sweepCentre;
    float radius = v.sweepRadius;
    // Worked out here and not in the constructor, so a ballRadius() call made at any point before
    // build() counts.
    if (!sphereGiven_)
    {
        // As the step forms it: the sweep's midpoint, and half its length plus the ball.
        centre = (v.sweep.start + v.sweep.end) / 2.0f;
        // A sweep from (0, 0, 0) to (4, 0, 0) with radius 0.5 gives centre (2, 0, 0) and radius
        // 2.5.
        radius = (v.sweep.start - centre).length() + v.ballRadius;
    }
    // The list is positional, and swapping two neighbouring floats would still compile.
    return {v.sweep,       v.speed, v.ballRadius, v.tolerance, v.restThreshold, v.friction,
            v.restitution, centre,  radius,       velocity,    normal};
}

float ContactQueryBuilder::collideWith(const Shape& shape)
{
    return shape.collide(build());
}

testing::AssertionResult ContactQueryBuilder::outputsUntouched() const
{
    if (sameComponents(velocity, kUntouchedVelocity) && sameComponents(normal, kUntouchedNormal))
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the outputs were written: velocity "
                                       << describe(velocity) << ", normal " << describe(normal);
}
