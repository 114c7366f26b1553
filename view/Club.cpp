// Club: the player's club beside the ball; it aims, pulls back, swings and launches the ball.
#include "view/Club.h"

#include "assets/TextureSetup.h"
#include "ball/Ball.h"
#include "game/Current.h"
#include "game/Game.h"
#include "game/Host.h"
#include "view/Camera.h"

namespace
{

// A double constant: the degree conversions divide and multiply by it in double, on the
// float operands the club holds, and store the result as a float.
constexpr double kPi = 3.1415926;
constexpr float kSwingStep = 2.5f;
// Model units from the sole up to the swing's pivot.
constexpr float kPivotHeight = 55.0f;

struct GreyVertex
{
    float x, y, z;
};

void grey(float level)
{
    glColor3f(level, level, level);
}

void vertices(std::initializer_list<GreyVertex> points)
{
    for (const GreyVertex& point : points)
    {
        glVertex3f(point.x, point.y, point.z);
    }
}

/// One face of the head: the top of the outline, then its sole pulled in by `soleZ`.
void plate(float soleGrey, float soleZ)
{
    glBegin(GL_QUAD_STRIP);
    grey(0.9f);
    vertices({{1, 5, 0}, {9, 5, 0}, {0, 4, 0}, {10, 4, 0}});
    grey(soleGrey);
    vertices({{1, 0, soleZ}, {9, 0, soleZ}});
    glEnd();
}

} // namespace

Club::Club(float clubScale, float clubPower, const std::string& imageFile)
    : scale(clubScale)
    , power(clubPower)
{
    reset();
    buildModel(imageFile);
}

Club::~Club()
{
    // A restart in mid-swing leaves one tick on its way; it belongs to this club alone.
    if (swinging)
    {
        currentHost().abandonSwingTick();
    }
    releaseTexturedObject(texture, quadric, displayList);
}

void Club::buildModel(const std::string& imageFile)
{
    quadric = newTexturedQuadric();
    texture = setUpTexture(imageFile.c_str(), GL_CLAMP, "the club's shaft is drawn plain white");
    // Context state, not the club's: from here on every texture shows its own colours.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

    displayList = beginTexturedList(texture, 1.0f, 1.0f, 1.0f);
    glColor3f(1.0f, 1.0f, 1.0f);

    // The shaft rises from the head's top, leaning 10 degrees towards -x, thick end up.
    glPushMatrix();
    glTranslatef(1.0f, 4.0f, 0.0f);
    glRotatef(10.0f, 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, 50.0f, 0.0f);
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    gluCylinder(quadric, 2.0, 1.0, 49.5, 16, 32);
    glPopMatrix();

    // The head: a six-sided slab, thinner at the sole than at the top.
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 1.0f);
    plate(0.4f, -0.5f);
    glPopMatrix();
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -1.0f);
    plate(0.5f, 0.1f);
    glPopMatrix();
    glBegin(GL_QUAD_STRIP);
    grey(0.8f);
    vertices({{1, 5, -1}, {1, 5, 1}, {9, 5, -1}, {9, 5, 1}});
    grey(0.9f);
    vertices({{10, 4, -1}, {10, 4, 1}});
    grey(0.3f);
    vertices({{9, 0, -0.9f}, {9, 0, 0.5f}, {1, 0, -0.9f}, {1, 0, 0.5f}});
    grey(0.9f);
    vertices({{0, 4, -1}, {0, 4, 1}});
    grey(0.8f);
    vertices({{1, 5, -1}, {1, 5, 1}});
    glEnd();
    glPopMatrix();

    glEndList();
    glDisable(GL_TEXTURE_2D);
}

void Club::draw() const
{
    const Ball& ball = currentBall();
    const Vector3 centre = ball.position();
    const float r = ball.radius();
    glPushMatrix();
    // The sole sits 0.9 radius below the ball's centre.
    glTranslatef(centre.x, centre.y - r * 0.9f, centre.z);
    glRotatef(aim, 0.0f, 1.0f, 0.0f);
    glTranslatef(-6.0f * scale, kPivotHeight * scale, 2.0f * r);
    glScalef(scale, scale, scale);
    glRotatef(-backswing, 1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, -kPivotHeight, 0.0f);
    glCallList(displayList);
    glPopMatrix();
}

void Club::turn(float degrees)
{
    aim = turnedAim(aim, degrees);
}

float Club::turnedAim(float from, float degrees)
{
    float turned = from + degrees;
    if (turned >= 360.0f)
    {
        turned -= 360.0f;
    }
    if (turned < 0.0f)
    {
        turned += 360.0f;
    }
    return turned;
}

bool Club::pullBack(float degrees)
{
    backswing = backswing + degrees;
    if (backswing > kFullBackswing)
    {
        backswing = kFullBackswing;
    }
    if (backswing < 0.0f)
    {
        backswing = 0.0f;
    }
    return backswing > 0.0f;
}

void Club::reset()
{
    backswing = 0.0f;
    // The shot then goes straight away from the viewer.
    const float yawTimes180 = currentCamera().yaw() * 180.0f;
    aim = static_cast<float>(90.0 - static_cast<double>(yawTimes180) / kPi);
}

void Club::standAgain()
{
    if (swinging)
    {
        currentHost().abandonSwingTick();
    }
    swinging = false;
    launchSpeed = 0.0f;
    swingBackswing = 0.0f;
    reset();
}

void Club::release()
{
    // One swing at a time: the speed is the one fixed when the swing began.
    if (swinging || !(backswing > 0.0f))
    {
        return;
    }
    launchSpeed = power * backswing;
    swingBackswing = backswing;
    swinging = true;
    swingTick(kSwingTickInterval);
}

void swingTick(int interval)
{
    // A tick armed by a game since replaced finds a club that never swung.
    if (!hasCurrentGame() || !currentClub().swinging)
    {
        return;
    }
    Club& club = currentClub();
    currentHost().requestRedisplay();
    if (club.pullBack(-kSwingStep))
    {
        currentHost().scheduleSwingTick(swingTick, interval);
        return;
    }
    club.swinging = false;
    const float headingDegrees = -90.0f - club.aim;
    const float heading = static_cast<float>(static_cast<double>(headingDegrees) * kPi / 180.0);
    currentGame().launch(club.launchSpeed, heading);
}
