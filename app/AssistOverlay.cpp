// AssistOverlay: what the assist mode draws over each finished frame for the player.
#include "app/AssistOverlay.h"

#include "game/Game.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

void* const kFont = GLUT_BITMAP_HELVETICA_18;
// Pixels: the font's line spacing, and how far its capitals rise above the baseline.
constexpr int kLineHeight = 24;
constexpr int kCapHeight = 13;
constexpr int kMargin = 8;
constexpr int kPadding = 8;

constexpr int kMeterWidth = 20;
constexpr int kMeterHeight = 140;

// The aim line runs along the ground from just outside the ball, in ball radii.
constexpr float kAimLineStart = 2.0f;
constexpr float kAimLineEnd = 40.0f;
constexpr float kAimLineWidth = 3.0f;

struct Colour
{
    GLubyte red, green, blue;
};
// Plain colours with no blending: every pixel the overlay draws is one of these.
constexpr Colour kPanel = {16, 24, 64};
constexpr Colour kText = {255, 255, 255};
constexpr Colour kMeterEmpty = {64, 80, 128};
constexpr Colour kMeterFill = {255, 136, 0};
constexpr Colour kAimLine = {255, 255, 0};
constexpr Colour kWarning = {255, 96, 96};

void useColour(Colour colour)
{
    glColor3ub(colour.red, colour.green, colour.blue);
}

void fillRectangle(Colour colour, int left, int bottom, int width, int height)
{
    useColour(colour);
    glRecti(left, bottom, left + width, bottom + height);
}

int textWidth(const std::string& text)
{
    return glutBitmapLength(kFont, reinterpret_cast<const unsigned char*>(text.c_str()));
}

/// Text with its baseline starting at (left, baseline); the raster colour is latched by
/// glRasterPos, so the colour comes first.
void drawText(Colour colour, int left, int baseline, const std::string& text)
{
    useColour(colour);
    glRasterPos2i(left, baseline);
    for (const char c : text)
    {
        glutBitmapCharacter(kFont, c);
    }
}

/// The launch direction on the ground, drawn with the scene's own view and projection.
void drawAimLine(const PlayStatus& status)
{
    const double heading = status.launchHeading;
    const float dx = static_cast<float>(std::cos(heading)) * status.ballRadius;
    const float dz = static_cast<float>(std::sin(heading)) * status.ballRadius;
    const float ground = status.ball.y - status.ballRadius;
    glLineWidth(kAimLineWidth);
    useColour(kAimLine);
    glBegin(GL_LINES);
    glVertex3f(status.ball.x + dx * kAimLineStart, ground, status.ball.z + dz * kAimLineStart);
    glVertex3f(status.ball.x + dx * kAimLineEnd, ground, status.ball.z + dz * kAimLineEnd);
    glEnd();
}

/// Top left: the strokes and the par, or the score once holed.
void drawScore(const PlayStatus& status, int windowHeight)
{
    const std::string par = status.par ? "   Par " + std::to_string(*status.par) : "";
    const bool holed = status.state == GameState::Holed;
    std::string lines[2] = {
        (holed ? "Holed in " : "Strokes: ") + std::to_string(status.strokes) + par, ""};
    if (holed)
    {
        lines[1] = "Space: play again";
    }
    const int count = holed ? 2 : 1;
    int width = 0;
    for (int line = 0; line < count; ++line)
    {
        width = std::max(width, textWidth(lines[line]));
    }
    const int height = count * kLineHeight + kPadding;
    const int top = windowHeight - kMargin;
    fillRectangle(kPanel, kMargin, top - height, width + 2 * kPadding, height);
    for (int line = 0; line < count; ++line)
    {
        drawText(kText, kMargin + kPadding, top - kPadding - kCapHeight - line * kLineHeight,
                 lines[line]);
    }
}

/// Bottom left: a bar filled in proportion to the backswing, empty at 0, full at a full swing.
void drawPowerMeter(float backswing, float fullBackswing)
{
    const std::string label = "Power";
    const int panelWidth = std::max(kMeterWidth, textWidth(label)) + 2 * kPadding;
    const int panelHeight = kMeterHeight + kLineHeight + 2 * kPadding;
    fillRectangle(kPanel, kMargin, kMargin, panelWidth, panelHeight);
    const int barLeft = kMargin + (panelWidth - kMeterWidth) / 2;
    const int barBottom = kMargin + kPadding + kLineHeight;
    fillRectangle(kMeterEmpty, barLeft, barBottom, kMeterWidth, kMeterHeight);
    const float share = std::min(backswing / fullBackswing, 1.0f);
    const int filled = static_cast<int>(std::lround(share * kMeterHeight));
    fillRectangle(kMeterFill, barLeft, barBottom, kMeterWidth, filled);
    drawText(kText, kMargin + kPadding, kMargin + kPadding + 4, label);
}

/// "Out of bounds — press space" across the middle; the dash is drawn, since the bitmap fonts
/// have no em dash.
void drawOutOfBounds(int windowWidth, int windowHeight)
{
    const std::string before = "Out of bounds ";
    const std::string after = " press space";
    const int dash = textWidth("M");
    const int width = textWidth(before) + dash + textWidth(after);
    const int left = (windowWidth - width) / 2;
    const int baseline = windowHeight / 2 - kCapHeight / 2;
    fillRectangle(kPanel, left - kPadding, baseline - kPadding - 4, width + 2 * kPadding,
                  kLineHeight + kPadding);
    drawText(kWarning, left, baseline, before);
    const int dashLeft = left + textWidth(before);
    fillRectangle(kWarning, dashLeft, baseline + kCapHeight / 2 - 1, dash, 2);
    drawText(kWarning, dashLeft + dash, baseline, after);
}

} // namespace

void drawAssistOverlay(const PlayStatus& status)
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_TRANSFORM_BIT);
    // Over everything: nothing of the scene may hide the overlay, and no texture tints it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);

    const bool aiming = status.state == GameState::Aiming;
    if (aiming)
    {
        drawAimLine(status);
    }

    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    drawScore(status, height);
    if (aiming && status.backswing > 0.0f)
    {
        drawPowerMeter(status.backswing, status.fullBackswing);
    }
    if (status.outOfBounds)
    {
        drawOutOfBounds(width, height);
    }

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}
