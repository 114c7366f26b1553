// FeedbackCapture: what a draw call sends down the pipeline, caught with GL's feedback mode.
#include "tests/support/FeedbackCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

/// The values GL wrote for `draw` in feedback mode, through the box's view.
std::vector<GLfloat> captureFeedback(float box, float pixelsPerUnit, GLenum type,
                                     std::size_t capacity, const std::function<void()>& draw)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLsizei size = static_cast<GLsizei>(2.0f * box * pixelsPerUnit);
    glViewport(0, 0, size, size);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-box, box, -box, box, -box, box);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    std::vector<GLfloat> buffer(capacity);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), type, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);

    EXPECT_GT(used, 0) << "feedback buffer overflowed or nothing was drawn";
    buffer.resize(static_cast<std::size_t>(std::max(used, 0)));
    return buffer;
}

/// How many vertices follow `token`, reading a polygon's count from the buffer; -1 for a token
/// that carries none.
long verticesAfter(GLint token, const std::vector<GLfloat>& buffer, std::size_t& i)
{
    switch (token)
    {
    case GL_POLYGON_TOKEN:
        return static_cast<long>(buffer.at(i++));
    case GL_LINE_TOKEN:
    case GL_LINE_RESET_TOKEN:
        return 2;
    case GL_POINT_TOKEN:
    case GL_BITMAP_TOKEN:
    case GL_DRAW_PIXEL_TOKEN:
    case GL_COPY_PIXEL_TOKEN:
        return 1;
    case GL_PASS_THROUGH_TOKEN:
        ++i;
        return 0;
    default:
        return -1;
    }
}

} // namespace

std::vector<FeedbackVertex> captureVertices(float box, float pixelsPerUnit, GLenum type,
                                            std::size_t capacity, const std::function<void()>& draw)
{
    if (type != GL_3D && type != GL_3D_COLOR)
    {
        ADD_FAILURE() << "feedback type " << type << " is not parsed; use GL_3D or GL_3D_COLOR";
        return {};
    }
    // x, y, z, then red, green, blue and alpha in RGBA mode.
    const std::size_t stride = type == GL_3D_COLOR ? 7 : 3;
    const std::vector<GLfloat> buffer = captureFeedback(box, pixelsPerUnit, type, capacity, draw);
    std::vector<FeedbackVertex> vertices;
    std::size_t i = 0;
    while (i < buffer.size())
    {
        const GLint token = static_cast<GLint>(buffer[i++]);
        const long count = verticesAfter(token, buffer, i);
        if (count < 0)
        {
            ADD_FAILURE() << "unknown feedback token " << token;
            break;
        }
        for (long k = 0; k < count && i + stride <= buffer.size(); ++k, i += stride)
        {
            FeedbackVertex vertex{token, {}, {}};
            // A window coordinate w is w / pixelsPerUnit - box in the world; the ortho box
            // maps z in [-box, box] to depth 1 .. 0.
            vertex.position =
                Vector3(buffer[i] / pixelsPerUnit - box, buffer[i + 1] / pixelsPerUnit - box,
                        box * (1.0f - 2.0f * buffer[i + 2]));
            if (stride == 7)
            {
                vertex.colour = Vector3(buffer[i + 3], buffer[i + 4], buffer[i + 5]);
            }
            vertices.push_back(vertex);
        }
    }
    return vertices;
}
