// ContactQueryBuilder: a contact query for a shape test, with the usual ball unless told
// otherwise, and the two output vectors it writes into.
#pragma once

#include "course/ContactQuery.h"
#include "course/Shape.h"
#include "tests/support/ContactQueryValues.h"

#include <gtest/gtest.h>

/// What the outputs hold until a contact writes them: values no contact writes. Inline, so a
/// test file's own constants made from them are initialised after them.
inline const Vector3 kUntouchedVelocity(-3.0f, 4.0f, -5.0f);
inline const Vector3 kUntouchedNormal(6.0f, -7.0f, 8.0f);

/// Builds queries for the sweep start→end of a ball of radius 0.5 at speed 10, tolerance 0.01,
/// rest threshold 0.05, friction 0.1 and restitution 0.5, with the bounding sphere the step
/// forms from the sweep; each setter changes one of these. The queries write into the
/// builder's own `velocity` and `normal`.
class ContactQueryBuilder
{
public:
    ContactQueryBuilder(Vector3 start, Vector3 end);
    explicit ContactQueryBuilder(const Segment& sweep);

    ContactQueryBuilder& speed(float value);
    ContactQueryBuilder& ballRadius(float value);
    ContactQueryBuilder& tolerance(float value);
    ContactQueryBuilder& restThreshold(float value);
    ContactQueryBuilder& friction(float value);
    ContactQueryBuilder& restitution(float value);
    /// Gives the caller's bounding sphere in place of the one formed from the sweep.
    ContactQueryBuilder& boundingSphere(Vector3 centre, float radius);

    /// The query; it refers to this builder's outputs, so the builder must outlive it.
    ContactQuery build() &;
    /// Asks `shape` the query and returns its fraction.
    float collideWith(const Shape& shape);

    /// Success while both outputs still hold kUntouchedVelocity and kUntouchedNormal.
    testing::AssertionResult outputsUntouched() const;

    Vector3 velocity = kUntouchedVelocity;
    Vector3 normal = kUntouchedNormal;

private:
    ContactQueryValues values_{.speed = 10.0f,
                               .ballRadius = 0.5f,
                               .tolerance = 0.01f,
                               .restThreshold = 0.05f,
                               .friction = 0.1f,
                               .restitution = 0.5f};
    bool sphereGiven_ = false;
};
