// CourseList: the whole course compiled into display lists, drawn with a few calls a frame.
#include "course/CourseList.h"

#include "course/TriangleShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

// The most triangles a run holds: enough that a frame makes few calls, few enough that a run's
// box is small beside a large course and the view can leave most of them out.
constexpr std::size_t kRunTriangles = 256;
// A run's box may be this many times as wide (in x or z) as a square of kRunTriangles
// triangles of the course's mean size; a course listed row by row then gives patches rather
// than strips across it, which a turned view would reach nearly all of.
constexpr double kRunSideFactor = 2.0;
// A box is left out only when it lies beyond a clipping plane by this share of the magnitudes
// that make up the plane's value, far more than GL's float transform can be off.
constexpr double kCullMargin = 1e-5;

/// What the commands compiled so far have left switched on.
enum class Batch
{
    None,
    Textured,
    Plain
};

bool sameColour(Vector3 a, Vector3 b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

/// Compiles triangles `first` to `last` (not included) as one run; `texturedBefore` says
/// whether an earlier run drew grass.
void compileRun(const std::vector<const TriangleShape*>& triangles, std::size_t first,
                std::size_t last, bool texturedBefore)
{
    Batch batch = Batch::None;
    Vector3 shade;
    for (std::size_t index = first; index < last; ++index)
    {
        const TriangleShape& triangle = *triangles[index];
        if (triangle.drawsTextured())
        {
            if (batch != Batch::Textured)
            {
                if (batch == Batch::Plain)
                {
                    glEnd();
                }
                glEnable(GL_TEXTURE_2D);
                glBindTexture(GL_TEXTURE_2D, TriangleShape::grassTexture());
                glBegin(GL_TRIANGLES);
                batch = Batch::Textured;
            }
            triangle.emitCorners();
            continue;
        }
        // The colour is set outside glBegin, as a value for the whole batch: given per vertex,
        // it would be interpolated with perspective and could come out a shade off far away.
        const Vector3 next = triangle.plainShade();
        if (batch != Batch::Plain || !sameColour(next, shade))
        {
            if (batch != Batch::None)
            {
                glEnd();
            }
            // After grass, texturing is off for plain triangles, also when the run that drew
            // the grass was left out of the frame.
            if (batch == Batch::Textured || (batch == Batch::None && texturedBefore))
            {
                glDisable(GL_TEXTURE_2D);
            }
            shade = next;
            glColor3f(shade.x, shade.y, shade.z);
            glBegin(GL_TRIANGLES);
            batch = Batch::Plain;
        }
        triangle.emitCorners();
    }
    glEnd();
    if (batch == Batch::Textured)
    {
        glDisable(GL_TEXTURE_2D);
    }
}

/// The state the last triangles leave: the grass bound and texturing off after any grass, the
/// last plain colour, and the last grass corner's texture coordinates.
void compileFinalState(const std::vector<const TriangleShape*>& triangles)
{
    const auto lastTextured =
        std::find_if(triangles.rbegin(), triangles.rend(),
                     [](const TriangleShape* t) { return t->drawsTextured(); });
    const auto lastPlain = std::find_if(triangles.rbegin(), triangles.rend(),
                                        [](const TriangleShape* t) { return !t->drawsTextured(); });
    if (lastTextured != triangles.rend())
    {
        glBindTexture(GL_TEXTURE_2D, TriangleShape::grassTexture());
        glDisable(GL_TEXTURE_2D);
        const Vector3 corner = (*lastTextured)->vertices.row(2);
        glTexCoord3f(corner.x, corner.y, corner.z);
    }
    if (lastPlain != triangles.rend())
    {
        const Vector3 shade = (*lastPlain)->plainShade();
        glColor3f(shade.x, shade.y, shade.z);
    }
}

/// projection × modelview, in double: the clip coordinates of a world point.
void clipMatrix(double (&clip)[16])
{
    GLfloat projection[16];
    GLfloat modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 4; ++row)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
            {
                sum += static_cast<double>(projection[k * 4 + row]) *
                       static_cast<double>(modelview[column * 4 + k]);
            }
            clip[column * 4 + row] = sum;
        }
    }
}

} // namespace

CourseList::CourseList(const std::vector<Surface>& surfaces)
{
    std::vector<const TriangleShape*> triangles;
    triangles.reserve(surfaces.size());
    for (const Surface& surface : surfaces)
    {
        const auto* triangle = dynamic_cast<const TriangleShape*>(surface.shape.get());
        if (!triangle)
        {
            break;
        }
        triangles.push_back(triangle);
    }
    surfaceCount_ = triangles.size();
    if (triangles.empty())
    {
        return;
    }

    // Runs end after kRunTriangles, or sooner where the next triangle would stretch the box
    // past twice the side of a square holding that many triangles of the course's mean size:
    // a run is then a patch of the course the view can leave out, not a long strip across it.
    Run course = boxAround(*triangles.front());
    for (const TriangleShape* triangle : triangles)
    {
        grow(course, *triangle);
    }
    const double area = (static_cast<double>(course.high[0]) - course.low[0]) *
                        (static_cast<double>(course.high[2]) - course.low[2]);
    const double side = std::sqrt(area / static_cast<double>(triangles.size()) * kRunTriangles);
    const double longestSide = side > 0.0 ? side * kRunSideFactor : INFINITY;
    std::vector<std::size_t> firsts;
    for (std::size_t index = 0; index < triangles.size(); ++index)
    {
        if (!runs_.empty() && index - firsts.back() < kRunTriangles)
        {
            Run grown = runs_.back();
            grow(grown, *triangles[index]);
            if (!(static_cast<double>(grown.high[0]) - grown.low[0] > longestSide ||
                  static_cast<double>(grown.high[2]) - grown.low[2] > longestSide))
            {
                runs_.back() = grown;
                continue;
            }
        }
        runs_.push_back(boxAround(*triangles[index]));
        firsts.push_back(index);
    }

    const std::size_t runs = runs_.size();
    listCount = static_cast<GLsizei>(runs + 1);
    firstList = glGenLists(listCount);
    bool texturedBefore = false;
    for (std::size_t number = 0; number < runs; ++number)
    {
        Run& run = runs_[number];
        run.list = firstList + static_cast<GLuint>(number);
        const std::size_t first = firsts[number];
        const std::size_t last = number + 1 < runs ? firsts[number + 1] : triangles.size();
        glNewList(run.list, GL_COMPILE);
        compileRun(triangles, first, last, texturedBefore);
        glEndList();
        texturedBefore = texturedBefore ||
                         std::any_of(triangles.begin() + static_cast<long>(first),
                                     triangles.begin() + static_cast<long>(last),
                                     [](const TriangleShape* t) { return t->drawsTextured(); });
    }
    finalState_ = firstList + static_cast<GLuint>(runs);
    glNewList(finalState_, GL_COMPILE);
    compileFinalState(triangles);
    glEndList();
}

CourseList::Run CourseList::boxAround(const TriangleShape& triangle)
{
    Run run;
    for (int axis = 0; axis < 3; ++axis)
    {
        run.low[axis] = run.high[axis] = triangle.vertices.row(0)[axis];
    }
    grow(run, triangle);
    return run;
}

void CourseList::grow(Run& run, const TriangleShape& triangle)
{
    for (int corner = 0; corner < 3; ++corner)
    {
        const Vector3 point = triangle.vertices.row(corner);
        for (int axis = 0; axis < 3; ++axis)
        {
            run.low[axis] = std::min(run.low[axis], point[axis]);
            run.high[axis] = std::max(run.high[axis], point[axis]);
            // A corner that is not a finite number gives no box to leave out.
            run.alwaysDrawn = run.alwaysDrawn || !std::isfinite(point[axis]);
        }
    }
}

CourseList::~CourseList()
{
    release();
}

void CourseList::release()
{
    if (firstList != 0)
    {
        glDeleteLists(firstList, listCount);
    }
    firstList = 0;
    listCount = 0;
    finalState_ = 0;
    runs_.clear();
    surfaceCount_ = 0;
}

CourseList::CourseList(CourseList&& other) noexcept
    : firstList(std::exchange(other.firstList, 0))
    , listCount(std::exchange(other.listCount, 0))
    , surfaceCount_(std::exchange(other.surfaceCount_, 0))
    , runs_(std::move(other.runs_))
    , finalState_(std::exchange(other.finalState_, 0))
{
    other.runs_.clear();
}

CourseList& CourseList::operator=(CourseList&& other) noexcept
{
    if (this != &other)
    {
        release();
        firstList = std::exchange(other.firstList, 0);
        listCount = std::exchange(other.listCount, 0);
        surfaceCount_ = std::exchange(other.surfaceCount_, 0);
        runs_ = std::move(other.runs_);
        other.runs_.clear();
        finalState_ = std::exchange(other.finalState_, 0);
    }
    return *this;
}

void CourseList::draw() const
{
    if (runs_.empty())
    {
        return;
    }
    double clip[16];
    clipMatrix(clip);
    // The six clipping planes as rows of the clip matrix: w + x, w - x, w + y, ... >= 0 inside.
    double planes[6][4];
    for (int axis = 0; axis < 3; ++axis)
    {
        for (int k = 0; k < 4; ++k)
        {
            const double w = clip[k * 4 + 3];
            const double value = clip[k * 4 + axis];
            planes[axis * 2][k] = w + value;
            planes[axis * 2 + 1][k] = w - value;
        }
    }
    glPushMatrix();
    for (const Run& run : runs_)
    {
        bool outside = false;
        // A run with a corner that is not finite has no box to test: it is always drawn.
        if (!run.alwaysDrawn)
        {
            for (const auto& plane : planes)
            {
                // The box corner farthest inside the plane decides; it lies outside only when
                // that corner does, by more than rounding could account for.
                double farthest = plane[3];
                double magnitude = std::fabs(plane[3]);
                for (int axis = 0; axis < 3; ++axis)
                {
                    const double low = plane[axis] * run.low[axis];
                    const double high = plane[axis] * run.high[axis];
                    farthest += std::max(low, high);
                    magnitude += std::max(std::fabs(low), std::fabs(high));
                }
                if (farthest < -kCullMargin * magnitude)
                {
                    outside = true;
                    break;
                }
            }
        }
        if (!outside)
        {
            glCallList(run.list);
        }
    }
    glCallList(finalState_);
    glPopMatrix();
}
