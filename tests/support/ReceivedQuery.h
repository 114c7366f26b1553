// ReceivedQuery: a contact query as a stand-in shape received it, kept for the test to read.
#pragma once

#include "course/ContactQuery.h"

/// The query's values copied, and its two outputs as the addresses they referred to.
struct ReceivedQuery
{
    ReceivedQuery() = default;
    explicit ReceivedQuery(const ContactQuery& query)
        : sweep(query.sweep)
        , speed(query.speed)
        , ballRadius(query.ballRadius)
        , tolerance(query.tolerance)
        , restThreshold(query.restThreshold)
        , friction(query.friction)
        , restitution(query.restitution)
        , sweepCentre(query.sweepCentre)
        , sweepRadius(query.sweepRadius)
        , outVelocity(&query.outVelocity)
        , outNormal(&query.outNormal)
    {
    }

    Segment sweep;
    float speed = 0.0f;
    float ballRadius = 0.0f;
    float tolerance = 0.0f;
    float restThreshold = 0.0f;
    float friction = 0.0f;
    float restitution = 0.0f;
    Vector3 sweepCentre;
    float sweepRadius = 0.0f;
    const Vector3* outVelocity = nullptr;
    const Vector3* outNormal = nullptr;
};
