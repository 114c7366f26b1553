// TextureSetup: the steps every textured object takes to turn its image into a texture.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>

/// Loads `fileName` with loadBmp and uploads it into a new texture with linear filters and
/// `wrapMode` in s and t, leaving the texture bound and GL_TEXTURE_2D enabled. The pixels are
/// freed once uploaded. When the image cannot be read, makes no texture, reports one line
/// "<file>: <why>; <fallback>" and returns 0; `fallback` says how the object is drawn instead.
GLuint setUpTexture(const char* fileName, GLint wrapMode, const std::string& fallback);

/// A GLU quadric that generates texture coordinates, for objects drawn as spheres or cylinders.
GLUquadric* newTexturedQuadric();

/// Makes one display list name and opens it for compiling. The list starts by binding
/// `texture`, or, when it is 0, by switching texturing off and taking the plain colour instead.
GLuint beginTexturedList(GLuint texture, float red, float green, float blue);

/// Deletes a textured object's texture, quadric and display list, in that order.
void releaseTexturedObject(GLuint texture, GLUquadric* quadric, GLuint displayList);
