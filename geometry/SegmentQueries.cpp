// SegmentQueries: nearest points on line segments, for the ball-against-edge test.
#include "geometry/SegmentQueries.h"

float closestParameterOnSegment(Vector3 start, Vector3 end, Vector3 point)
{
    const Vector3 direction = end - start;
    const float length = direction.length();
    if (length == 0.0f)
    {
        return 0.0f;
    }
    // The divisor is the square of the rounded length, not the squared length itself.
    const double lengthDouble = length;
    float u = static_cast<float>(static_cast<double>(direction.dot(point - start)) /
                                 (lengthDouble * lengthDouble));
    if (!(u >= 0.0f)) // also catches NaN
    {
        u = 0.0f;
    }
    if (u > 1.0f)
    {
        u = 1.0f;
    }
    return u;
}

void closestSegmentParameters(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1, float& s, float& t)
{
    const Vector3 d1 = p1 - p0;
    const float a = d1.dot(d1);
    if (a == 0.0f)
    {
        s = 0.0f;
        t = closestParameterOnSegment(q0, q1, p0);
        return;
    }
    const Vector3 d2 = q1 - q0;
    const float e = d2.dot(d2);
    if (e == 0.0f)
    {
        s = closestParameterOnSegment(p0, p1, q0);
        t = 0.0f;
        return;
    }
    const float b = d2.dot(d1);
    // Products of two floats are exact in double, so this parallel test has no tolerance.
    if (static_cast<double>(b) * b == static_cast<double>(e) * a)
    {
        s = -1.0f;
        t = -1.0f;
        return;
    }
    const Vector3 w = q0 - p0;
    const float c = w.dot(d1);
    const float f = w.dot(d2);
    const double ad = a;
    const double bd = b;
    const double cd = c;
    t = static_cast<float>((f - cd * bd / ad) / (bd * bd / ad - e));
    s = static_cast<float>((bd * t + cd) / ad);

    const int k =
        (!(t >= 0.0f) ? 1 : 0) + (t > 1.0f ? 2 : 0) + (!(s >= 0.0f) ? 3 : 0) + (s > 1.0f ? 6 : 0);
    switch (k)
    {
    case 0:
        break;
    case 1:
        t = 0.0f;
        s = closestParameterOnSegment(p0, p1, q0);
        break;
    case 2:
        t = 1.0f;
        s = closestParameterOnSegment(p0, p1, q1);
        break;
    case 3:
        s = 0.0f;
        t = closestParameterOnSegment(q0, q1, p0);
        break;
    case 4: {
        // Both lie before their starts: clamp the one that overshoots farther.
        const float beforeP = (s * d1).length();
        const float beforeQ = (t * d2).length();
        if (beforeQ < beforeP)
        {
            s = 0.0f;
            t = closestParameterOnSegment(q0, q1, p0);
        }
        else
        {
            t = 0.0f;
            s = closestParameterOnSegment(p0, p1, q0);
        }
        break;
    }
    case 5:
        s = 0.0f;
        t = 1.0f;
        break;
    case 6:
        s = 1.0f;
        t = closestParameterOnSegment(q0, q1, p1);
        break;
    case 7:
        s = 1.0f;
        t = 0.0f;
        break;
    default: {
        // Case 8, both past their ends: clamp the one that overshoots farther.
        const float pastP = ((p0 + s * d1) - p1).length();
        const float pastQ = ((q0 + t * d2) - q1).length();
        if (pastQ < pastP)
        {
            s = 1.0f;
            t = closestParameterOnSegment(q0, q1, p1);
        }
        else
        {
            t = 1.0f;
            s = closestParameterOnSegment(p0, p1, q1);
        }
        break;
    }
    }
}
