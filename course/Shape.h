// Shape: anything on the course the ball can touch, drawn and tested through one interface.
#pragma once

#include "course/ContactQuery.h"
#include "geometry/Vector3.h"

#include <memory>

/// A course object: draws itself, answers a contact query, copies itself.
class Shape
{
public:
    explicit Shape(Vector3 shapeColour)
        : colour(shapeColour)
    {
    }
    virtual ~Shape() = default;

    /// Draws the shape in world coordinates.
    virtual void draw() const = 0;
    /// Fraction of the sweep at which the ball meets the shape, writing both outputs; exactly
    /// kNoContact (1.0) when it touches nothing, and then the outputs are left alone.
    virtual float collide(const ContactQuery& query) const = 0;
    /// A new shape of the same kind from the same construction data.
    virtual std::unique_ptr<Shape> clone() const = 0;

    /// RGB in 0..1; for a triangle a green of exactly -1 means grass.
    Vector3 colour;

protected:
    Shape(const Shape&) = default;
    Shape& operator=(const Shape&) = default;
};
