// OffscreenContext: an OpenGL compatibility context with no window, for tests and tools.
#pragma once

#include <string>

/// Makes a surfaceless EGL compatibility-profile context current on this thread.
/// Returns false and fills `problem` when no such context can be had.
bool makeOffscreenContextCurrent(std::string& problem);
