// Window: the display and reshape callbacks and the 40 ms simulation tick.
#include "app/Window.h"

#include "game/Current.h"
#include "game/Game.h"
#include "game/Host.h"

#include <GL/gl.h>

// Passes redraws and size changes on to the current game, and moves it forward with a timer that
// rearms itself.
void displayCallback()
{
    currentGame().draw();
}

void reshapeCallback(int width, int height)
{
    glViewport(0, 0, width, height);
    currentGame().setAspect(static_cast<float>(width), static_cast<float>(height));
}

void simulationTick(int value)
{
    Game& game = currentGame();
    if (!game.isAiming())
    {
        const float dt = static_cast<float>(value / 1000.0);
        game.step(dt);
        currentHost().requestRedisplay();
    }
    // Rearmed while aiming too, or the ball would not move once the shot is played.
    currentHost().scheduleSimulationTick(value);
}
