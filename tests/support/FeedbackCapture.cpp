// FeedbackCapture: what a draw call sends down the pipeline, caught with GL's feedback mode.
#include "tests/support/FeedbackCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

std::vector<GLfloat> captureFeedback(float box, float pixelsPerUnit, GLenum type, size_t capacity,
                                     const std::function<void()>& draw)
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
    buffer.resize(static_cast<size_t>(std::max(used, 0)));
    return buffer;
}
