// Sky: the textured dome fixed in the world around the whole course.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>

/// A large sphere seen from inside, centred a third of its radius below the origin.
class Sky
{
public:
    /// Needs a current GL context. `radius` in course units; the texture is read from
    /// `imageFile`.
    explicit Sky(float radius, const std::string& imageFile = "sky.bmp");
    ~Sky();
    Sky(const Sky&) = delete;
    Sky& operator=(const Sky&) = delete;

    void draw() const;
    float radius() const { return sphereRadius; }

    float sphereRadius;
    GLUquadric* quadric = nullptr;
    /// 0 when sky.bmp could not be read: the dome is then drawn plain light blue.
    GLuint texture = 0;
    GLuint displayList = 0;

private:
    void buildDome(const std::string& imageFile);
};
