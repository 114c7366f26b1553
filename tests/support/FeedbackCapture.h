// FeedbackCapture: what a draw call sends down the pipeline, caught with GL's feedback mode.
#pragma once

#include "geometry/Vector3.h"

#include <GL/gl.h>

#include <cstddef>
#include <functional>
#include <vector>

/// One vertex a draw call sent down the pipeline, back in world coordinates.
struct FeedbackVertex
{
    /// The token of its primitive: GL_POLYGON_TOKEN, GL_LINE_TOKEN, GL_POINT_TOKEN and so on.
    GLint token;
    Vector3 position;
    /// Red, green and blue as drawn; 0 when the feedback type carries no colour.
    Vector3 colour;
};

/// Runs `draw` in feedback mode of `type` (GL_3D or GL_3D_COLOR) through an identity view and
/// an orthographic box from -box to box on every axis, the viewport box × 2 × pixelsPerUnit
/// pixels a side, and returns every vertex it drew in the order GL sent them. Matrices and
/// viewport are restored afterwards. An overflow of `capacity` values, an empty drawing or a
/// token the parser does not know fails the test.
std::vector<FeedbackVertex> captureVertices(float box, float pixelsPerUnit, GLenum type,
                                            std::size_t capacity,
                                            const std::function<void()>& draw);
