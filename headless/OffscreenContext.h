// OffscreenContext: an OpenGL compatibility context with no window, for tests and tools.
#pragma once

#include <string>

/// Pixels a side of the offscreen framebuffer: the game window's size.
constexpr int kOffscreenSize = 400;

/// Makes a surfaceless EGL compatibility-profile context current on this thread, drawing into
/// a framebuffer of kOffscreenSize × kOffscreenSize with colour and depth.
/// Returns false and fills `problem` when no such context can be had.
bool makeOffscreenContextCurrent(std::string& problem);
