// TriangleShape: a flat course triangle the ball lands on, bounces off and rolls over.
#pragma once

#include "course/Shape.h"
#include "geometry/Matrix4.h"
#include "geometry/Vector3Triple.h"

#include <GL/gl.h>

#include <string>

/// A triangle with its own frame: in it the triangle lies in y = 0, V0 at the origin, V2 on
/// +x and V1 on the side z >= 0, and the ball can land on it from local +y only.
class TriangleShape : public Shape
{
public:
    /// Needs a current GL context with the modelview as the matrix mode; leaves it unchanged.
    /// Compiles nothing: the course draws its triangles from runs of display lists
    /// (CourseList).
    TriangleShape(const Vector3Triple& corners, Vector3 triangleColour);
    ~TriangleShape() override = default;
    TriangleShape(const TriangleShape&) = delete;
    TriangleShape& operator=(const TriangleShape&) = delete;

    /// Draws the triangle on its own, with the commands the course list holds for it.
    void draw() const override;
    float collide(const ContactQuery& query) const override;
    std::unique_ptr<Shape> clone() const override;

    /// False for a triangle with no area: it is drawn, but the ball passes through it.
    bool hasArea() const { return hasArea_; }
    bool isGrass() const { return isGrassColour(colour); }
    /// The level format's mark of grass: a colour whose green is exactly -1 (its red and blue
    /// are never used).
    static constexpr float kGrassGreen = -1.0f;
    static bool isGrassColour(Vector3 colour) { return colour.y == kGrassGreen; }
    /// True for grass while the grass image is at hand; otherwise it is drawn plain.
    bool drawsTextured() const { return isGrass() && grassTexture_ != 0; }
    /// The flat colour it is drawn in when not textured: its own, or plain green for grass.
    Vector3 plainShade() const;
    /// Between glBegin(GL_TRIANGLES) and glEnd: the three corners; textured ones carry their
    /// world x, y, z as texture coordinates, so the grass image repeats every course unit.
    void emitCorners() const;

    /// The grass texture shared by every triangle; 0 while grass.bmp could not be read.
    static GLuint grassTexture() { return grassTexture_; }
    /// Lets the next triangle built try grass.bmp again if it could not be read before.
    static void retryGrassImage();
    /// The grass image the next triangles are textured with; "grass.bmp" until set. A path
    /// other than the one in use frees the texture (no game may be drawing it), and the next
    /// triangle built reads the new image, once.
    static void useGrassImage(const std::string& path);
    /// Lets the next triangle built read grass.bmp again, as after a change of the file; the
    /// texture read before is deleted then, when the game that drew with it is gone.
    static void reloadGrassImage();

    float boundingRadius;
    Vector3 centroid;
    Vector3Triple vertices;
    Vector3Triple localVertices;
    Matrix4 toLocal;
    Matrix4 toWorld;
    /// The frame's two rotations, in degrees, about their axes.
    float angle1 = 0.0f;
    float angle2 = 0.0f;

private:
    void buildFrame();
    static void loadGrassImage();

    bool hasArea_ = true;

    static GLuint grassTexture_;
    static bool grassAttempted_;
    static std::string grassPath_;
    static bool grassStale_;
};
