// SphereShape: a plain coloured sphere; it carries the ball's position and radius.
#include "course/SphereShape.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

// Draws a ball with GL at a centre that can be moved, and answers every contact query with
// kNoContact.
SphereShape::SphereShape(Vector3 centre, float sphereRadius, Vector3 sphereColour)
    : Shape(sphereColour)
    , radius_(sphereRadius)
    , position_(centre)
{
}

void SphereShape::draw() const
{
    glColor3f(colour.x, colour.y, colour.z);
    // The saved matrix keeps this translation from shifting whatever is drawn next.
    glPushMatrix();
    glTranslatef(position_.x, position_.y, position_.z);
    glutSolidSphere(radius_, 20, 20);
    glPopMatrix();
}

float SphereShape::collide(const ContactQuery&) const
{
    return kNoContact;
}

std::unique_ptr<Shape> SphereShape::clone() const
{
    return std::make_unique<SphereShape>(position_, radius_, colour);
}
