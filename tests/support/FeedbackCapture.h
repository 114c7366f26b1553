// FeedbackCapture: what a draw call sends down the pipeline, caught with GL's feedback mode.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <vector>

/// Runs `draw` in feedback mode of `type` through an identity view and an orthographic box
/// from -box to box on every axis, the viewport box × 2 × pixelsPerUnit pixels a side, and
/// returns the values GL wrote. Matrices and viewport are restored afterwards. A window
/// coordinate w maps back to the world as w / pixelsPerUnit - box; depth d to box × (1 - 2d).
std::vector<GLfloat> captureFeedback(float box, float pixelsPerUnit, GLenum type, size_t capacity,
                                     const std::function<void()>& draw);
