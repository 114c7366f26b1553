// SphereShape: a plain coloured sphere; it carries the ball's position and radius.
#pragma once

#include "course/Shape.h"

/// A solid sphere that never reports a contact.
class SphereShape : public Shape
{
public:
    SphereShape(Vector3 centre, float sphereRadius, Vector3 sphereColour);

    float radius() const { return radius_; }
    Vector3 position() const { return position_; }
    void setPosition(Vector3 centre) { position_ = centre; }

    void draw() const override;
    float collide(const ContactQuery& query) const override;
    std::unique_ptr<Shape> clone() const override;

private:
    float radius_;
    Vector3 position_;
};
