// InputControls: the keys and mouse drags, turned into the game's operations.
#pragma once

/// The latest mouse button and pointer position, kept across restarts.
struct MouseState
{
    /// 0 left, 1 middle, 2 right: the button of the latest press or release.
    int button = 0;
    /// Window pixels at the latest button event or handled motion; y grows downwards.
    int lastX = 0;
    int lastY = 0;
    /// The middle drag: 0 fresh, 1 orbiting, 2 stepping the zoom.
    int middleMode = 0;
};

/// The one mouse state of the process.
MouseState& mouseState();

void keyboardCallback(unsigned char key, int x, int y);
void specialKeyCallback(int key, int x, int y);
void mouseButtonCallback(int button, int state, int x, int y);
void mouseMotionCallback(int x, int y);

/// Assist mode's keys: Esc closes the window; every other key as keyboardCallback.
void assistKeyboardCallback(unsigned char key, int x, int y);
/// Assist mode's buttons: the wheel (buttons 3 and 4, as GLUT reports it without a wheel
/// callback) zooms like the page keys and leaves the mouse state alone; the other buttons as
/// mouseButtonCallback.
void assistMouseButtonCallback(int button, int state, int x, int y);
/// Assist mode's wheel, where GLUT reports it apart: away from the player zooms in.
void mouseWheelCallback(int wheel, int direction, int x, int y);

/// A round's keys (the window's host plays a round): the space bar starts the hole again with
/// the strokes kept, Enter goes on from the card, Esc closes the window; nothing else.
void roundKeyboardCallback(unsigned char key, int x, int y);
/// A round's buttons: as assistMouseButtonCallback, and while the card is up the left
/// button's press goes on, as Enter.
void roundMouseButtonCallback(int button, int state, int x, int y);
/// A round's drags: while the card is up only the middle drag acts; otherwise as
/// mouseMotionCallback.
void roundMouseMotionCallback(int x, int y);
