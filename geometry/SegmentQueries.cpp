// SegmentQueries: nearest points on line segments, for the ball-against-edge test.
#include "geometry/SegmentQueries.h"

namespace
{

/// One query's segments P0→P1 and Q0→Q1 with the directions and dot products every step reads.
struct SegmentPair
{
    Vector3 p0, p1, q0, q1;
    /// P1 - P0 and Q1 - Q0.
    Vector3 d1, d2;
    /// d1·d1, d2·d2 and d2·d1, each stored as a float.
    float a, e, b;
};

SegmentPair pairOf(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1)
{
    const Vector3 d1 = p1 - p0;
    const Vector3 d2 = q1 - q0;
    return {p0, p1, q0, q1, d1, d2, d1.dot(d1), d2.dot(d2), d2.dot(d1)};
}

/// Answers a pair whose line solution does not exist: a segment that is a point, or two lines
/// that are exactly parallel. False, with s and t untouched, for every other pair.
bool solveDegenerate(const SegmentPair& pair, float& s, float& t)
{
    if (pair.a == 0.0f)
    {
        s = 0.0f;
        t = closestParameterOnSegment(pair.q0, pair.q1, pair.p0);
        return true;
    }
    if (pair.e == 0.0f)
    {
        s = closestParameterOnSegment(pair.p0, pair.p1, pair.q0);
        t = 0.0f;
        return true;
    }
    // Products of two floats are exact in double, so this parallel test has no tolerance.
    if (static_cast<double>(pair.b) * pair.b == static_cast<double>(pair.e) * pair.a)
    {
        s = -1.0f;
        t = -1.0f;
        return true;
    }
    return false;
}

/// The parameters of the nearest points of the two infinite lines, formed in double and stored
/// as floats; s is formed from the stored t.
void solveLines(const SegmentPair& pair, float& s, float& t)
{
    const Vector3 w = pair.q0 - pair.p0;
    const float c = w.dot(pair.d1);
    const float f = w.dot(pair.d2);
    const double ad = pair.a;
    const double bd = pair.b;
    const double cd = c;
    t = static_cast<float>((f - cd * bd / ad) / (bd * bd / ad - pair.e));
    s = static_cast<float>((bd * t + cd) / ad);
}

/// Where the line solution lies against the segments: 1 for t before Q0, 2 for t past Q1, 3 for
/// s before P0 and 6 for s past P1, added up. A NaN counts as before the start.
int caseOf(float s, float t)
{
    return (!(t >= 0.0f) ? 1 : 0) + (t > 1.0f ? 2 : 0) + (!(s >= 0.0f) ? 3 : 0) +
           (s > 1.0f ? 6 : 0);
}

/// Clamps s to `bound`, 0 or 1, and recomputes t from that end of the first segment.
void clampS(const SegmentPair& pair, float bound, float& s, float& t)
{
    s = bound;
    t = closestParameterOnSegment(pair.q0, pair.q1, bound == 0.0f ? pair.p0 : pair.p1);
}

/// Clamps t to `bound`, 0 or 1, and recomputes s from that end of the second segment.
void clampT(const SegmentPair& pair, float bound, float& s, float& t)
{
    t = bound;
    s = closestParameterOnSegment(pair.p0, pair.p1, bound == 0.0f ? pair.q0 : pair.q1);
}

/// Both parameters beyond the same end, `bound`, of their segments: clamps the one that
/// overshoots farther and recomputes the other; a tie clamps t.
void clampFartherOvershoot(const SegmentPair& pair, float overshootP, float overshootQ, float bound,
                           float& s, float& t)
{
    if (overshootQ < overshootP)
    {
        clampS(pair, bound, s, t);
    }
    else
    {
        clampT(pair, bound, s, t);
    }
}

/// Case 4: how far each line point lies before its segment's start decides which is clamped.
void clampBothBeforeStarts(const SegmentPair& pair, float& s, float& t)
{
    const float beforeP = (s * pair.d1).length();
    const float beforeQ = (t * pair.d2).length();
    clampFartherOvershoot(pair, beforeP, beforeQ, 0.0f, s, t);
}

/// Case 8: how far each line point lies past its segment's end decides which is clamped.
void clampBothPastEnds(const SegmentPair& pair, float& s, float& t)
{
    const float pastP = ((pair.p0 + s * pair.d1) - pair.p1).length();
    const float pastQ = ((pair.q0 + t * pair.d2) - pair.q1).length();
    clampFartherOvershoot(pair, pastP, pastQ, 1.0f, s, t);
}

/// Brings the line solution onto the segments by its case: a parameter outside is clamped, and
/// the other one recomputed from the clamped end where only one lies outside.
void clampByCase(const SegmentPair& pair, float& s, float& t)
{
    switch (caseOf(s, t))
    {
    case 0:
        break;
    case 1:
        clampT(pair, 0.0f, s, t);
        break;
    case 2:
        clampT(pair, 1.0f, s, t);
        break;
    case 3:
        clampS(pair, 0.0f, s, t);
        break;
    case 4:
        clampBothBeforeStarts(pair, s, t);
        break;
    case 5:
        s = 0.0f;
        t = 1.0f;
        break;
    case 6:
        clampS(pair, 1.0f, s, t);
        break;
    case 7:
        s = 1.0f;
        t = 0.0f;
        break;
    default: // case 8
        clampBothPastEnds(pair, s, t);
        break;
    }
}

} // namespace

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
    const SegmentPair pair = pairOf(p0, p1, q0, q1);
    if (solveDegenerate(pair, s, t))
    {
        return;
    }
    solveLines(pair, s, t);
    clampByCase(pair, s, t);
}
