// HoleShape: the cup, a black disk on the course that catches the ball and holds it.
#include "course/HoleShape.h"

#include "ball/Ball.h"
#include "game/Current.h"
#include "game/Game.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

HoleShape::HoleShape(float cupRadius, Vector3 centre, Vector3 cupColour)
    : Shape(cupColour)
    , radius(cupRadius)
    , position(centre)
{
}

void HoleShape::draw() const
{
    glPushMatrix();
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricDrawStyle(quadric, GLU_FILL);
    glColor3f(colour.x, colour.y, colour.z);
    glTranslatef(position.x, position.y, position.z);
    // The disk is made in the x-y plane; the cup lies in x-z.
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    gluDisk(quadric, 0.0, radius, 15, 15);
    gluDeleteQuadric(quadric);
    glPopMatrix();
}

std::unique_ptr<Shape> HoleShape::clone() const
{
    return std::make_unique<HoleShape>(radius, position, colour);
}

float HoleShape::collide(const ContactQuery& query) const
{
    const bool holed = currentGame().isHoled();
    Vector3 centre = position;
    if (holed)
    {
        // A caught ball rests with its centre half a radius below the cup's rim.
        centre.y = static_cast<float>(static_cast<double>(centre.y) -
                                      static_cast<double>(currentBall().radius()) * 1.5);
    }
    const float reach = query.sweepRadius + radius;
    if (reach * reach < (query.sweepCentre - centre).squaredLength())
    {
        return kNoContact;
    }
    const float r = query.ballRadius;
    const Vector3 start = query.sweep.start - centre;
    const Vector3 end = query.sweep.end - centre;
    const Vector3 delta = end - start;
    if (!(delta.y < -query.tolerance && start.y >= 0.0f && end.y <= r))
    {
        return kNoContact;
    }
    const float rise = r - start.y;
    const float t = rise / delta.y;
    const Vector3 point = start + delta * t;
    const float xSquared = point.x * point.x;
    const float q = xSquared + point.z * point.z;
    // A point exactly on the rim is caught.
    if (radius * radius < q)
    {
        return kNoContact;
    }
    query.outVelocity = Vector3(0.0f, 0.0f, 0.0f);
    if (!holed)
    {
        // Keep the fall, and steer towards the centre a little faster than gravity adds.
        const float fall = query.speed * delta.y;
        query.outVelocity.y = fall / delta.length();
        const float h = static_cast<float>(std::sqrt(static_cast<double>(q)));
        if (h > 0.0f)
        {
            const float k = 2.0f * (query.restThreshold - query.outVelocity.y);
            query.outVelocity.x = (-point.x * k) / h;
            query.outVelocity.z = (-point.z * k) / h;
        }
    }
    query.outNormal = Vector3(0.0f, 1.0f, 0.0f);
    return t;
}
