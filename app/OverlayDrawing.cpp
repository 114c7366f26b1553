// OverlayDrawing: the plain rectangles, text, meter and aim line the overlays draw over a frame.
#include "app/OverlayDrawing.h"

#include "game/Game.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>

namespace
{

// Draws flat shapes and text in window pixels over a finished 3D frame. beginOverlay saves the GL
// state, draws the aim line if asked while the scene's matrices are still loaded, then switches to
// a projection of one unit per pixel. The fill and text helpers rely on that projection, so they
// belong between beginOverlay and endOverlay. Panels are sized from measured text before anything
// is drawn on them.
constexpr int kMeterWidth = 20;
constexpr int kMeterHeight = 140;

// The aim line runs along the ground from just outside the ball, in ball radii.
constexpr float kAimLineStart = 2.0f;
constexpr float kAimLineEnd = 40.0f;
constexpr float kAimLineWidth = 3.0f;

void useColour(OverlayColour colour)
{
    glColor3ub(colour.red, colour.green, colour.blue);
}

/// The launch direction on the ground, drawn with the scene's own view and projection.
void drawAimLine(const PlayStatus& status)
{
    const double heading = status.launchHeading;
    // dx and dz span one ball radius, which lets the start and end constants count in radii. With
    // radius 0.5 and heading 0 the line runs from 1 to 20 units ahead along x.
    const float dx = static_cast<float>(std::cos(heading)) * status.ballRadius;
    const float dz = static_cast<float>(std::sin(heading)) * status.ballRadius;
    const float ground = status.ball.y - status.ballRadius;
    glLineWidth(kAimLineWidth);
    useColour(kOverlayAimLine);
    glBegin(GL_LINES);
    glVertex3f(status.ball.x + dx * kAimLineStart, ground, status.ball.z + dz * kAimLineStart);
    glVertex3f(status.ball.x + dx * kAimLineEnd, ground, status.ball.z + dz * kAimLineEnd);
    glEnd();
}

} // namespace

void* overlayFont()
{
    return GLUT_BITMAP_HELVETICA_18;
}

void beginOverlay(const PlayStatus& status, bool aimLine, int& width, int& height)
{
    // The bits cover the three enables, the colour and raster position, the line width and the
    // matrix mode. The matrices are not attributes, so they are pushed separately below.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_TRANSFORM_BIT);
    // Over everything: nothing of the scene may hide the overlay, and no texture tints it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    if (aimLine)
    {
        drawAimLine(status);
    }

    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    width = viewport[2];
    height = viewport[3];
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void endOverlay()
{
    // The pops mirror beginOverlay's pushes, so drawing code in between must leave modelview as
    // the current matrix mode. The attributes go last because they bring back the caller's matrix
    // mode.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}

void fillRectangle(OverlayColour colour, int left, int bottom, int width, int height)
{
    useColour(colour);
    glRecti(left, bottom, left + width, bottom + height);
}

int textWidth(const std::string& text, void* font)
{
    return glutBitmapLength(font, reinterpret_cast<const unsigned char*>(text.c_str()));
}

void drawText(OverlayColour colour, int left, int baseline, const std::string& text, void* font)
{
    // The raster colour is latched by glRasterPos, so the colour comes first.
    useColour(colour);
    // GL draws nothing of a string whose starting point lies outside the window, even if later
    // letters would fall inside.
    glRasterPos2i(left, baseline);
    for (const char c : text)
    {
        glutBitmapCharacter(font, c);
    }
}

void drawPowerMeter(float backswing, float fullBackswing)
{
    const std::string label = "Power";
    const int panelWidth = std::max(kMeterWidth, textWidth(label)) + 2 * kOverlayPadding;
    const int panelHeight = kMeterHeight + kOverlayLineHeight + 2 * kOverlayPadding;
    fillRectangle(kOverlayPanel, kOverlayMargin, kOverlayMargin, panelWidth, panelHeight);
    const int barLeft = kOverlayMargin + (panelWidth - kMeterWidth) / 2;
    // The label has the line under the bar: the bar starts at 8 + 8 + 24 = 40 and ends at 180, one
    // padding below the panel's top at 188.
    const int barBottom = kOverlayMargin + kOverlayPadding + kOverlayLineHeight;
    fillRectangle(kOverlayMeterEmpty, barLeft, barBottom, kMeterWidth, kMeterHeight);
    // The cap keeps an overlong backswing inside the bar; half of a full one fills 70 of the 140
    // pixels.
    const float share = std::min(backswing / fullBackswing, 1.0f);
    const int filled = static_cast<int>(std::lround(share * kMeterHeight));
    fillRectangle(kOverlayMeterFill, barLeft, barBottom, kMeterWidth, filled);
    drawText(kOverlayText, kOverlayMargin + kOverlayPadding, kOverlayMargin + kOverlayPadding + 4,
             label);
}

void drawCentredWarning(int windowWidth, int windowHeight, const std::string& before,
                        const std::string& after)
{
    const int dash = textWidth("M");
    const int width = textWidth(before) + dash + textWidth(after);
    const int left = (windowWidth - width) / 2;
    // Dropping by half the capital height centres the letters: in a window 400 high the baseline
    // is 200 - 6 = 194, and the dash covers 199 to 201.
    const int baseline = windowHeight / 2 - kOverlayCapHeight / 2;
    fillRectangle(kOverlayPanel, left - kOverlayPadding, baseline - kOverlayPadding - 4,
                  width + 2 * kOverlayPadding, kOverlayLineHeight + kOverlayPadding);
    drawText(kOverlayWarning, left, baseline, before);
    const int dashLeft = left + textWidth(before);
    fillRectangle(kOverlayWarning, dashLeft, baseline + kOverlayCapHeight / 2 - 1, dash, 2);
    drawText(kOverlayWarning, dashLeft + dash, baseline, after);
}
