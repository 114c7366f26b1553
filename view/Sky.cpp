// Sky: the textured dome fixed in the world around the whole course.
#include "view/Sky.h"

#include "assets/TextureSetup.h"

Sky::Sky(float radius, const std::string& imageFile)
    : sphereRadius(radius)
{
    buildDome(imageFile);
}

Sky::~Sky()
{
    releaseTexturedObject(texture, quadric, displayList);
}

void Sky::buildDome(const std::string& imageFile)
{
    quadric = newTexturedQuadric();
    texture = setUpTexture(imageFile.c_str(), GL_REPEAT, "the sky is drawn untextured");
    displayList = beginTexturedList(texture, 0.55f, 0.75f, 0.95f);
    glTranslatef(0.0f, static_cast<float>(-static_cast<double>(sphereRadius) / 3.0), 0.0f);
    // The sphere's axis is z; the half turn puts the texture's middle overhead and its seam
    // below the course.
    glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
    gluSphere(quadric, sphereRadius, 100, 100);
    glDisable(GL_TEXTURE_2D);
    glEndList();
    glDisable(GL_TEXTURE_2D);
}

void Sky::draw() const
{
    glPushMatrix();
    glCallList(displayList);
    glPopMatrix();
}
