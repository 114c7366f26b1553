// CourseList: the whole course compiled into one display list, drawn with one call.
#include "course/CourseList.h"

#include "course/TriangleShape.h"

#include <utility>

namespace
{

/// What the commands compiled so far have left switched on.
enum class Batch
{
    None,
    Textured,
    Plain
};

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

    displayList = glGenLists(1);
    glNewList(displayList, GL_COMPILE);
    Batch batch = Batch::None;
    Vector3 shade;
    for (const TriangleShape* triangle : triangles)
    {
        if (triangle->drawsTextured())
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
            triangle->emitCorners();
            continue;
        }
        // The colour is set outside glBegin, as a value for the whole batch: given per vertex,
        // it would be interpolated with perspective and could come out a shade off far away.
        const Vector3 next = triangle->plainShade();
        if (batch != Batch::Plain || !(next.x == shade.x && next.y == shade.y && next.z == shade.z))
        {
            if (batch != Batch::None)
            {
                glEnd();
            }
            if (batch == Batch::Textured)
            {
                glDisable(GL_TEXTURE_2D);
            }
            shade = next;
            glColor3f(shade.x, shade.y, shade.z);
            glBegin(GL_TRIANGLES);
            batch = Batch::Plain;
        }
        triangle->emitCorners();
    }
    glEnd();
    if (batch == Batch::Textured)
    {
        glDisable(GL_TEXTURE_2D);
    }
    glEndList();
}

CourseList::~CourseList()
{
    if (displayList != 0)
    {
        glDeleteLists(displayList, 1);
    }
}

CourseList::CourseList(CourseList&& other) noexcept
    : displayList(std::exchange(other.displayList, 0))
    , surfaceCount_(std::exchange(other.surfaceCount_, 0))
{
}

CourseList& CourseList::operator=(CourseList&& other) noexcept
{
    if (this != &other)
    {
        if (displayList != 0)
        {
            glDeleteLists(displayList, 1);
        }
        displayList = std::exchange(other.displayList, 0);
        surfaceCount_ = std::exchange(other.surfaceCount_, 0);
    }
    return *this;
}

void CourseList::draw() const
{
    if (displayList == 0)
    {
        return;
    }
    glPushMatrix();
    glCallList(displayList);
    glPopMatrix();
}
