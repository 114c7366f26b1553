// CourseList: the whole course compiled into one display list, drawn with one call.
#pragma once

#include "course/Surface.h"

#include <GL/gl.h>

#include <cstddef>
#include <vector>

/// One display list holding every triangle's drawing commands in list order, a new
/// glBegin/glEnd only where the state changes (grass texture on or off, a new plain colour); it
/// leaves the GL state one list a triangle
/// would leave (texturing, the bound texture, the current colour and texture coordinate).
class CourseList
{
public:
    /// Holds no list and covers no surface.
    CourseList() = default;
    /// Compiles the leading run of triangles of `surfaces`, as the triangles stand now; needs
    /// a current GL context. Anything from the first other shape on is left to draw itself.
    explicit CourseList(const std::vector<Surface>& surfaces);
    ~CourseList();
    CourseList(const CourseList&) = delete;
    CourseList& operator=(const CourseList&) = delete;
    CourseList(CourseList&& other) noexcept;
    CourseList& operator=(CourseList&& other) noexcept;

    /// Draws the covered triangles in world coordinates, leaving the modelview as it was.
    void draw() const;
    /// How many surfaces, from the front of the list, the display list draws.
    std::size_t surfaceCount() const { return surfaceCount_; }

    /// The display list's name; 0 for a course without triangles.
    GLuint displayList = 0;

private:
    std::size_t surfaceCount_ = 0;
};
