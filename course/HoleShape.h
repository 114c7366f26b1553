// HoleShape: the cup, a black disk on the course that catches the ball and holds it.
#pragma once

#include "course/Shape.h"

/// A horizontal disk; a ball descending onto it within its radius drops in.
class HoleShape : public Shape
{
public:
    HoleShape(float cupRadius, Vector3 centre, Vector3 cupColour);

    void draw() const override;
    /// Catches the ball once it descends to one ball radius above the disk within the cup's
    /// radius; once the game is holed the disk counts 1.5 ball radii lower and stops the ball.
    float collide(const ContactQuery& query) const override;
    std::unique_ptr<Shape> clone() const override;

    float radius;
    Vector3 position;
};
