// Club: the player's club beside the ball; it aims, pulls back, swings and launches the ball.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>

/// Aim and backswing in degrees. A release swings it forward 2.5 degrees every 10 ms; the
/// tick that brings the backswing to 0 launches the ball.
class Club
{
public:
    /// Degrees: the deepest the club pulls back, a full swing.
    static constexpr float kFullBackswing = 45.0f;

    /// Needs a current GL context and a published camera (for the first aim); the shaft's
    /// texture is read from `imageFile`.
    Club(float clubScale, float clubPower, const std::string& imageFile = "club.bmp");
    ~Club();
    Club(const Club&) = delete;
    Club& operator=(const Club&) = delete;

    void draw() const;
    /// Turns the aim about the ball, kept in [0, 360).
    void turn(float degrees);
    /// The aim that turn(degrees) leaves a club aimed at `from` with, to the last bit.
    static float turnedAim(float from, float degrees);
    /// Changes the backswing, clamped to [0, kFullBackswing]; true while it stays above 0.
    bool pullBack(float degrees);
    /// No backswing, aimed straight away from the camera.
    void reset();
    /// As newly built: not swinging (a swing under way abandons its tick), then reset.
    void standAgain();
    /// Starts the swing when pulled back and not already swinging; otherwise does nothing.
    void release();
    /// True from a release until the swing's last tick.
    bool isSwinging() const { return swinging; }

    float scale;
    float power;
    /// Degrees about the vertical through the ball.
    float aim = 0.0f;
    /// Degrees, 0 to 45.
    float backswing = 0.0f;
    /// power × backswing, fixed at the release that started the swing.
    float launchSpeed = 0.0f;
    /// Degrees: the backswing at the release that started the swing.
    float swingBackswing = 0.0f;
    GLuint displayList = 0;
    /// 0 when club.bmp could not be read: the shaft is then drawn plain white.
    GLuint texture = 0;
    GLUquadric* quadric = nullptr;

private:
    void buildModel(const std::string& imageFile);
    friend void swingTick(int interval);

    bool swinging = false;
};

/// The milliseconds between two ticks of a swing.
constexpr int kSwingTickInterval = 10;

/// One tick of the current club's swing, as a GLUT timer function: 2.5 degrees forward, then
/// either the next tick or the launch. A tick left over from a game since replaced does nothing.
void swingTick(int interval);
