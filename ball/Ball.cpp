// Ball: the golf ball's position, velocity, rolling orientation and drawing.
#include "ball/Ball.h"

#include "assets/TextureSetup.h"

namespace
{

// Degrees the drawn ball turns per course unit rolled, per unit of radius.
constexpr float kRollDegrees = 90.0f;

} // namespace

Ball::Ball(Vector3 position, float radius, Vector3 startVelocity, Vector3 colour,
           const std::string& imageFile)
    : body(position, radius, colour)
    , velocity(startVelocity)
    , rollAxis(0.0f, 0.0f, 1.0f)
{
    clearOrientation();
    buildModel(imageFile);
}

Ball::~Ball()
{
    release();
}

void Ball::buildModel(const std::string& imageFile)
{
    quadric = newTexturedQuadric();
    texture = setUpTexture(imageFile.c_str(), GL_REPEAT, "the ball is drawn plain white");
    displayList = beginTexturedList(texture, 1.0f, 1.0f, 1.0f);
    // The list leaves texturing on; the objects drawn after the ball switch it as they need.
    gluSphere(quadric, radius(), 16, 16);
    glEndList();
    glDisable(GL_TEXTURE_2D);
}

void Ball::clearOrientation()
{
    glPushMatrix();
    glLoadIdentity();
    glGetFloatv(GL_MODELVIEW_MATRIX, orientation.data());
    glPopMatrix();
}

void Ball::placeAt(Vector3 position)
{
    body.setPosition(position);
    velocity = Vector3();
    rollRate = 0.0f;
    rollAxis = Vector3(0.0f, 0.0f, 1.0f);
    clearOrientation();
}

void Ball::release()
{
    releaseTexturedObject(texture, quadric, displayList);
}

Segment Ball::sweep(float dt) const
{
    const Vector3 start = body.position();
    return {start, start + dt * velocity};
}

void Ball::advance(float dt)
{
    body.setPosition(body.position() + dt * velocity);
    const float angle = dt * rollRate;
    glPushMatrix();
    glLoadMatrixf(orientation.data());
    glRotatef(angle, rollAxis.x, rollAxis.y, rollAxis.z);
    glGetFloatv(GL_MODELVIEW_MATRIX, orientation.data());
    glPopMatrix();
}

void Ball::applyContact(Vector3 newVelocity, Vector3 normal)
{
    const float along = velocity.dot(normal);
    const Vector3 tangent = velocity - normal * along;
    rollAxis = normal.cross(tangent);
    if (rollAxis.squaredLength() == 0.0f)
    {
        // Straight into the surface, or at rest: nothing to roll about.
        rollAxis.y = 1.0f;
        rollRate = 0.0f;
    }
    else
    {
        rollAxis.normalize();
        const float perLength = kRollDegrees / radius();
        rollRate = tangent.length() * perLength;
    }
    velocity = newVelocity;
}

void Ball::drawBall() const
{
    const Vector3 centre = body.position();
    glPushMatrix();
    glTranslatef(centre.x, centre.y, centre.z);
    glMultMatrixf(orientation.data());
    glCallList(displayList);
    glPopMatrix();
}
