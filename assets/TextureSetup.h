// TextureSetup: the steps every textured object takes to turn its image into a texture.
#pragma once

#include <GL/gl.h>

#include <string>

/// Loads `fileName` with loadBmp and uploads it into a new texture with linear filters and
/// `wrapMode` in s and t, leaving the texture bound and GL_TEXTURE_2D enabled. The pixels are
/// freed once uploaded. When the image cannot be read, makes no texture, reports one line
/// "<file>: <why>; <fallback>" and returns 0; `fallback` says how the object is drawn instead.
GLuint setUpTexture(const char* fileName, GLint wrapMode, const std::string& fallback);
