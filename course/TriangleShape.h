// TriangleShape: a flat course triangle the ball lands on, bounces off and rolls over.
#pragma once

#include "course/Shape.h"
#include "geometry/Matrix4.h"
#include "geometry/Vector3Triple.h"

#include <GL/gl.h>

/// A triangle with its own frame: in it the triangle lies in y = 0, V0 at the origin, V2 on
/// +x and V1 on the side z >= 0, and the ball can land on it from local +y only.
class TriangleShape : public Shape
{
public:
    /// Needs a current GL context with the modelview as the matrix mode; leaves it unchanged.
    TriangleShape(const Vector3Triple& corners, Vector3 triangleColour);
    ~TriangleShape() override;
    TriangleShape(const TriangleShape&) = delete;
    TriangleShape& operator=(const TriangleShape&) = delete;

    void draw() const override;
    float collide(const ContactQuery& query) const override;
    std::unique_ptr<Shape> clone() const override;

    /// False for a triangle with no area: it is drawn, but the ball passes through it.
    bool hasArea() const { return hasArea_; }
    bool isGrass() const { return colour.y == -1.0f; }

    /// The grass texture shared by every triangle; 0 while grass.bmp could not be read.
    static GLuint grassTexture() { return grassTexture_; }
    /// Lets the next triangle built try grass.bmp again if it could not be read before.
    static void retryGrassImage();

    float boundingRadius;
    Vector3 centroid;
    Vector3Triple vertices;
    Vector3Triple localVertices;
    Matrix4 toLocal;
    Matrix4 toWorld;
    GLuint displayList = 0;
    /// The frame's two rotations, in degrees, about their axes.
    float angle1 = 0.0f;
    float angle2 = 0.0f;

private:
    void buildFrame();
    void buildList();
    static void loadGrassImage();

    bool hasArea_ = true;

    static GLuint grassTexture_;
    static bool grassAttempted_;
};
