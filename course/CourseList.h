// CourseList: the whole course compiled into display lists, drawn with a few calls a frame.
#pragma once

#include "course/Surface.h"

#include <GL/gl.h>

#include <cstddef>
#include <vector>

class TriangleShape;

/// The course's triangles in list order, compiled in runs of consecutive triangles that lie
/// close together, one display list and one bounding box a run, with a new glBegin/glEnd only
/// where the state changes (grass texture on or off, a new plain colour). A frame calls only
/// the runs whose box reaches into the view, in order, and then one last list that leaves the
/// GL state exactly as one list a triangle would (texturing, the bound texture, the current
/// colour and texture coordinate), whatever was left out.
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

    /// Draws the covered triangles in world coordinates under the current projection and
    /// modelview, which it leaves as they were.
    void draw() const;
    /// How many surfaces, from the front of the list, the display lists draw.
    std::size_t surfaceCount() const { return surfaceCount_; }

    /// The first of listCount consecutive display list names; 0 for a course without
    /// triangles.
    GLuint firstList = 0;
    GLsizei listCount = 0;

private:
    /// One run's list and the box around its corners, in course units.
    struct Run
    {
        GLuint list = 0;
        float low[3] = {0.0f, 0.0f, 0.0f};
        float high[3] = {0.0f, 0.0f, 0.0f};
        bool alwaysDrawn = false;
    };

    /// A box around the triangle's corners; one that is not finite is always drawn.
    static Run boxAround(const TriangleShape& triangle);
    static void grow(Run& run, const TriangleShape& triangle);
    void release();

    std::size_t surfaceCount_ = 0;
    std::vector<Run> runs_;
    /// Sets what the last triangles leave behind, for when their run is not called.
    GLuint finalState_ = 0;
};
