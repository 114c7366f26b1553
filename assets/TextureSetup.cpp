// TextureSetup: the steps every textured object takes to turn its image into a texture.
#include "assets/TextureSetup.h"

#include "assets/BmpImage.h"
#include "diagnostics/Problems.h"

// Gathers the OpenGL steps that textured objects share, from loading the image to deleting what
// was made; a current GL context is needed throughout. Texture name 0 links the steps:
// setUpTexture returns it when the image cannot be loaded, and beginTexturedList then records a
// plain colour. The caller adds its shape to the open list and ends it with glEndList.
GLuint setUpTexture(const char* fileName, GLint wrapMode, const std::string& fallback)
{
    BmpInfoHeader info;
    std::string problem;
    const std::unique_ptr<unsigned char[]> pixels = loadBmp(fileName, info, &problem);
    if (!pixels)
    {
        reportProblem(std::string(fileName) + ": " + problem + "; " + fallback);
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps; only level 0 is uploaded, so without this the
    // texture would be incomplete and not applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, info.biWidth, info.biHeight, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.get());
    return texture;
}

GLUquadric* newTexturedQuadric()
{
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricTexture(quadric, GL_TRUE);
    return quadric;
}

GLuint beginTexturedList(GLuint texture, float red, float green, float blue)
{
    const GLuint list = glGenLists(1);
    // GL_COMPILE only records, so the texture state below changes when the list is called, not
    // now.
    glNewList(list, GL_COMPILE);
    if (texture != 0)
    {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    else
    {
        // The ball's list leaves texturing on, so a plain object must switch it off itself.
        glDisable(GL_TEXTURE_2D);
        glColor3f(red, green, blue);
    }
    return list;
}

void releaseTexturedObject(GLuint texture, GLUquadric* quadric, GLuint displayList)
{
    // Name 0 is silently ignored by glDeleteTextures, so an object without an image is released
    // the same way.
    glDeleteTextures(1, &texture);
    gluDeleteQuadric(quadric);
    glDeleteLists(displayList, 1);
}
