// mesa-leak: plain GL, GLU and GLUT calls and nothing of the game, to show that the leaks the
// sanitized build's suppressions name are Mesa's own.
//
//     mesa-leak lists N   compiles and deletes N display lists of a textured GLU sphere in a
//                         surfaceless EGL context; every list but the last leaks 12 bytes a
//                         stack of the sphere, allocated inside swrast_dri.so
//     mesa-leak window    opens a GLUT window and returns from main, as the game does when its
//                         files are unusable; closing the X display at exit leaves about 640 KB
//                         (the window's colour buffer among them) that the driver allocated,
//                         and unloads the driver before the leak check can name it
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr int kStacks = 16;

/// Says the GL calls are over; flushed, since a leak report ends the process without it.
void done()
{
    std::puts("mesa-leak: done");
    std::fflush(stdout);
}

bool makeSurfacelessContext()
{
    EGLDisplay display =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) ||
        !eglBindAPI(EGL_OPENGL_API))
    {
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1)
    {
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    return context != EGL_NO_CONTEXT &&
           eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
}

int compileLists(int count)
{
    if (!makeSurfacelessContext())
    {
        std::fprintf(stderr, "mesa-leak: no surfaceless EGL context\n");
        return 2;
    }
    unsigned char pixels[4 * 4 * 3];
    std::memset(pixels, 128, sizeof pixels);
    for (int index = 0; index < count; ++index)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
        GLUquadric* quadric = gluNewQuadric();
        gluQuadricTexture(quadric, GL_TRUE);
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        gluSphere(quadric, 1.0, kStacks, kStacks);
        glEndList();
        glDisable(GL_TEXTURE_2D);
        // Everything made is deleted again.
        glDeleteTextures(1, &texture);
        gluDeleteQuadric(quadric);
        glDeleteLists(list, 1);
    }
    done();
    return 0;
}

int openWindowAndReturn(int argc, char** argv)
{
    glutInitWindowSize(400, 400);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("mesa-leak");
    glClear(GL_COLOR_BUFFER_BIT);
    done();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "lists") == 0)
    {
        return compileLists(std::atoi(argv[2]));
    }
    if (argc == 2 && std::strcmp(argv[1], "window") == 0)
    {
        return openWindowAndReturn(argc, argv);
    }
    std::fprintf(stderr, "usage: mesa-leak lists N | mesa-leak window\n");
    return 2;
}
