// Segment: two points; the sweep of the ball's centre over a span of time.
#pragma once

#include "geometry/Vector3.h"

/// A line segment from `start` to `end`, in course units.
struct Segment
{
    Vector3 start;
    Vector3 end;
};
