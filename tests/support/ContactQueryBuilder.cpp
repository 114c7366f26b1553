// ContactQueryBuilder: a contact query for a shape test, with the usual ball unless told
// otherwise, and the two output vectors it writes into.
#include "tests/support/ContactQueryBuilder.h"

#include "tests/support/VectorAssertions.h"

ContactQueryBuilder::ContactQueryBuilder(Vector3 start, Vector3 end)
    : sweep_{start, end}
{
}

ContactQueryBuilder::ContactQueryBuilder(const Segment& sweep)
    : sweep_(sweep)
{
}

ContactQueryBuilder& ContactQueryBuilder::speed(float value)
{
    speed_ = value;
    return *this;
}

ContactQueryBuilder& ContactQueryBuilder::ballRadius(float value)
{
    ballRadius_ = value;
    return *this;
}

ContactQueryBuilder& ContactQueryBuilder::tolerance(float value)
{
    tolerance_ = value;
    return *this;
}

ContactQueryBuilder& ContactQueryBuilder::restThreshold(float value)
{
    restThreshold_ = value;
    return *this;
}

ContactQueryBuilder& ContactQueryBuilder::friction(float value)
{
    friction_ = value;
    return *this;
}

ContactQueryBuilder& ContactQueryBuilder::restitution(float value)
{
    restitution_ = value;
    return *this;
}

ContactQueryBuilder& ContactQueryBuilder::boundingSphere(Vector3 centre, float radius)
{
    sphereGiven_ = true;
    sweepCentre_ = centre;
    sweepRadius_ = radius;
    return *this;
}

ContactQuery ContactQueryBuilder::build() &
{
    Vector3 centre = sweepCentre_;
    float radius = sweepRadius_;
    if (!sphereGiven_)
    {
        // As the step forms it: the sweep's midpoint, and half its length plus the ball.
        centre = (sweep_.start + sweep_.end) / 2.0f;
        radius = (sweep_.start - centre).length() + ballRadius_;
    }
    return {sweep_,       speed_, ballRadius_, tolerance_, restThreshold_, friction_,
            restitution_, centre, radius,      velocity,   normal};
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
