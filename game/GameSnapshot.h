// GameSnapshot: everything a stroke changes in a game, taken between strokes and put back exactly.
#pragma once

#include "game/Round.h"
#include "geometry/Matrix4.h"
#include "geometry/Vector3.h"
#include "view/Camera.h"

/// What the game, its camera, ball and club hold that a stroke may change, as it stood while
/// the game aimed. Restored into the game it was taken from (Game::restore), the next stroke
/// plays to the last bit as it would have from there; the rest of the game no stroke changes.
struct GameSnapshot
{
    Camera camera;
    Vector3 ballPosition;
    Vector3 ballVelocity;
    float rollRate = 0.0f;
    Vector3 rollAxis;
    Matrix4 orientation;
    float aim = 0.0f;
    float backswing = 0.0f;
    float launchSpeed = 0.0f;
    float swingBackswing = 0.0f;
    Round round;
};
