// AssistOverlay: what the assist mode draws over each finished frame for the player.
#pragma once

struct PlayStatus;

/// Draws, over the frame in the current GL context, the score (strokes, the par, "Holed in N"),
/// the backswing as a power meter while the club is pulled back, the launch direction as a
/// short line on the ground while aiming, and a warning when the ball is out of bounds. It
/// sets up its own projection and leaves every GL state it touches as it found it, so the next
/// frame is drawn exactly as without it. Needs GLUT to be initialised (bitmap fonts).
void drawAssistOverlay(const PlayStatus& status);
