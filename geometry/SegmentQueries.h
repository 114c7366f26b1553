// SegmentQueries: nearest points on line segments, for the ball-against-edge test.
#pragma once

#include "geometry/Vector3.h"

/// Parameter in [0, 1] of the point of start→end nearest to `point`; 0 for a zero-length segment.
float closestParameterOnSegment(Vector3 start, Vector3 end, Vector3 point);

/// Parameters s on p0→p1 and t on q0→q1 of the nearest pair of points, each in [0, 1].
/// Both are -1 when neither segment is a point and their lines are exactly parallel.
void closestSegmentParameters(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1, float& s, float& t);
