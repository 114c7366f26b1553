// ContactQueryValues: the values of a contact query held by value, as a test builds one or as
// a stand-in shape received it.
#pragma once

#include "course/ContactQuery.h"

/// Every field of a ContactQuery but the two output references, which a received query keeps
/// as the addresses they referred to.
struct ContactQueryValues
{
    Segment sweep{};
    float speed = 0.0f;
    float ballRadius = 0.0f;
    float tolerance = 0.0f;
    float restThreshold = 0.0f;
    float friction = 0.0f;
    float restitution = 0.0f;
    Vector3 sweepCentre{};
    float sweepRadius = 0.0f;
    /// Where a received query's outputs pointed; null in values not taken from a query.
    const Vector3* outVelocity = nullptr;
    const Vector3* outNormal = nullptr;

    /// What `query` holds, with the addresses of its outputs.
    static ContactQueryValues of(const ContactQuery& query)
    {
        return {query.sweep,         query.speed,        query.ballRadius,  query.tolerance,
                query.restThreshold, query.friction,     query.restitution, query.sweepCentre,
                query.sweepRadius,   &query.outVelocity, &query.outNormal};
    }
};
