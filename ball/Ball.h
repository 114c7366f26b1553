// Ball: the golf ball's position, velocity, rolling orientation and drawing.
#pragma once

#include "course/SphereShape.h"
#include "geometry/Matrix4.h"
#include "geometry/Segment.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>

/// The one ball of a game. It does not decide contacts; it takes their outcome.
class Ball
{
public:
    /// Needs a current GL context (texture, quadric and display list); the texture is read
    /// from `imageFile`.
    Ball(Vector3 position, float radius, Vector3 velocity, Vector3 colour,
         const std::string& imageFile = "ball.bmp");
    ~Ball();
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    Vector3 position() const { return body.position(); }
    float radius() const { return body.radius(); }
    /// Length of the velocity, course units per second.
    float speed() const { return velocity.length(); }
    /// From the centre now to the centre after `dt` seconds at the current velocity.
    Segment sweep(float dt) const;
    /// Moves the centre to the end of sweep(dt) and turns the ball by its rolling over dt.
    void advance(float dt);
    void addVelocity(Vector3 change) { velocity += change; }
    /// Takes the rolling from the old velocity along the contact plane, then the new velocity.
    void applyContact(Vector3 newVelocity, Vector3 normal);
    void drawBall() const;
    /// Back at `position`, still and unturned, as a newly built ball stands; keeps its model.
    void placeAt(Vector3 position);

    SphereShape body;
    /// Course units per second.
    Vector3 velocity;
    /// Degrees per second about rollAxis.
    float rollRate = 0.0f;
    Vector3 rollAxis;
    /// The rotation rolling has built up, applied about the centre when drawing.
    Matrix4 orientation;
    GLUquadric* quadric = nullptr;
    /// 0 when ball.bmp could not be read: the ball is then drawn plain white.
    GLuint texture = 0;
    GLuint displayList = 0;

private:
    void buildModel(const std::string& imageFile);
    void release();
    /// The identity, as GL forms it.
    void clearOrientation();
};
