// Window: the display and reshape callbacks and the 40 ms simulation tick.
#pragma once

/// The window's size when it opens, in pixels.
constexpr int kWindowSize = 400;
/// Milliseconds between simulation ticks; divided by 1000 it is each tick's step in seconds.
constexpr int kTickInterval = 40;

void displayCallback();
void reshapeCallback(int width, int height);
/// Steps the game by value / 1000 seconds unless it is aiming, then arms the next tick.
void simulationTick(int value);
