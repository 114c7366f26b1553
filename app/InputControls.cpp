// InputControls: the keys and mouse drags, turned into the game's operations.
#include "app/InputControls.h"

#include "app/GlutHost.h"
#include "diagnostics/DataError.h"
#include "diagnostics/Problems.h"
#include "game/CourseRound.h"
#include "game/Current.h"
#include "game/Game.h"
#include "game/Host.h"

#include <GL/freeglut.h>

#include <cstdlib>

namespace
{

constexpr unsigned char kSpaceBar = 32;
constexpr unsigned char kEscape = 27;
constexpr unsigned char kEnter = 13;
// GLUT's numbers for a turn of the wheel away from and towards the player.
constexpr int kWheelAway = 3;
constexpr int kWheelTowards = 4;
constexpr float kArrowYaw = 0.03f;     // radians per key press
constexpr float kArrowPitch = 0.02f;   // radians per key press
constexpr double kTurnPerPixel = 0.5;  // degrees of aim
constexpr double kPullPerPixel = 0.25; // degrees of backswing
constexpr double kYawPerPixel = 0.01;  // radians
constexpr double kPitchPerPixel = 0.005;
// A single middle-drag event jumping this far vertically is a glitch, not a drag.
constexpr int kMiddleJumpLimit = 50;
constexpr int kZoomStep = 10;

enum MiddleMode
{
    kMiddleFresh = 0,
    kMiddleOrbit = 1,
    kMiddleZoom = 2
};

void finishMotion(MouseState& mouse, int x, int y)
{
    currentHost().requestRedisplay();
    mouse.lastX = x;
    mouse.lastY = y;
}

/// One notch of the wheel, as the page keys zoom.
void zoomByWheel(bool away)
{
    Game& game = currentGame();
    if (away)
    {
        game.zoomIn();
    }
    else
    {
        game.zoomOut();
    }
    currentHost().requestRedisplay();
}

/// The round the window plays; only a round's callbacks ask, and only a GlutHost with a round
/// registers them.
CourseRound& windowRound()
{
    return *static_cast<GlutHost&>(currentHost()).round();
}

} // namespace

MouseState& mouseState()
{
    static MouseState state;
    return state;
}

void keyboardCallback(unsigned char key, int, int)
{
    if (key != kSpaceBar)
    {
        return;
    }
    try
    {
        restartGame();
    }
    catch (const DataError& error)
    {
        // The edit is refused; the hole in play goes on as it was.
        reportProblem(std::string(error.what()) + "; the game in play goes on");
    }
    currentHost().requestRedisplay();
}

void specialKeyCallback(int key, int, int)
{
    Game& game = currentGame();
    switch (key)
    {
    case GLUT_KEY_LEFT:
        game.orbitCamera(kArrowYaw, 0.0f);
        break;
    case GLUT_KEY_UP:
        game.orbitCamera(0.0f, kArrowPitch);
        break;
    case GLUT_KEY_RIGHT:
        game.orbitCamera(-kArrowYaw, 0.0f);
        break;
    case GLUT_KEY_DOWN:
        game.orbitCamera(0.0f, -kArrowPitch);
        break;
    case GLUT_KEY_PAGE_UP:
        game.zoomIn();
        break;
    case GLUT_KEY_PAGE_DOWN:
        game.zoomOut();
        break;
    default:
        return;
    }
    currentHost().requestRedisplay();
}

void mouseButtonCallback(int button, int, int x, int y)
{
    MouseState& mouse = mouseState();
    mouse.button = button;
    mouse.lastX = x;
    mouse.lastY = y;
    mouse.middleMode = kMiddleFresh;
    Game& game = currentGame();
    // Press or release alike: letting go after a pull-back is what swings the club.
    if (button == GLUT_RIGHT_BUTTON && game.isAiming())
    {
        game.releaseClub();
    }
}

void mouseMotionCallback(int x, int y)
{
    MouseState& mouse = mouseState();
    Game& game = currentGame();
    if (mouse.button == GLUT_LEFT_BUTTON && game.isAiming())
    {
        game.turnClub(static_cast<float>((x - mouse.lastX) * kTurnPerPixel));
        finishMotion(mouse, x, y);
    }
    else if (mouse.button == GLUT_RIGHT_BUTTON && game.isAiming())
    {
        game.pullBackClub(static_cast<float>((y - mouse.lastY) * kPullPerPixel));
        finishMotion(mouse, x, y);
    }
    else if (mouse.button == GLUT_MIDDLE_BUTTON)
    {
        const int rise = mouse.lastY - y;
        if (mouse.middleMode != kMiddleOrbit && x == mouse.lastX && std::abs(rise) == kZoomStep)
        {
            mouse.middleMode = kMiddleZoom;
            if (rise == kZoomStep)
            {
                game.zoomIn();
            }
            else
            {
                game.zoomOut();
            }
        }
        else
        {
            mouse.middleMode = kMiddleOrbit;
            if (std::abs(rise) < kMiddleJumpLimit)
            {
                game.orbitCamera(static_cast<float>((x - mouse.lastX) * kYawPerPixel),
                                 static_cast<float>(rise * kPitchPerPixel));
            }
        }
        finishMotion(mouse, x, y);
    }
}

void assistKeyboardCallback(unsigned char key, int x, int y)
{
    if (key == kEscape)
    {
        currentHost().closeWindow();
        return;
    }
    keyboardCallback(key, x, y);
}

void assistMouseButtonCallback(int button, int state, int x, int y)
{
    if (button == kWheelAway || button == kWheelTowards)
    {
        // A notch is a press and a release; the press alone zooms.
        if (state == GLUT_DOWN)
        {
            zoomByWheel(button == kWheelAway);
        }
        return;
    }
    mouseButtonCallback(button, state, x, y);
}

void mouseWheelCallback(int, int direction, int, int)
{
    if (direction != 0)
    {
        zoomByWheel(direction > 0);
    }
}

void roundKeyboardCallback(unsigned char key, int, int)
{
    CourseRound& round = windowRound();
    if (key == kEscape)
    {
        currentHost().closeWindow();
    }
    else if (key == kSpaceBar)
    {
        round.restartHole();
    }
    else if (key == kEnter || key == '\n')
    {
        round.goOn();
    }
}

void roundMouseButtonCallback(int button, int state, int x, int y)
{
    const bool cardShown = !windowRound().takesStrokes();
    // While the card is up the club stands without a backswing, so a right button swings
    // nothing; the drags that would pull it back are dropped below.
    assistMouseButtonCallback(button, state, x, y);
    if (cardShown && button == GLUT_LEFT_BUTTON && state == GLUT_DOWN)
    {
        windowRound().goOn();
    }
}

void roundMouseMotionCallback(int x, int y)
{
    if (windowRound().takesStrokes() || mouseState().button == GLUT_MIDDLE_BUTTON)
    {
        mouseMotionCallback(x, y);
    }
}
