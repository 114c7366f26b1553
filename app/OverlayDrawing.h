// OverlayDrawing: the plain rectangles, text, meter and aim line the overlays draw over a frame.
#pragma once

#include <GL/gl.h>

#include <string>

struct PlayStatus;

/// A colour the overlays draw in; with no blending every pixel they draw is one of these.
struct OverlayColour
{
    GLubyte red, green, blue;
};
constexpr OverlayColour kOverlayPanel = {16, 24, 64};
constexpr OverlayColour kOverlayText = {255, 255, 255};
constexpr OverlayColour kOverlayMeterEmpty = {64, 80, 128};
constexpr OverlayColour kOverlayMeterFill = {255, 136, 0};
constexpr OverlayColour kOverlayAimLine = {255, 255, 0};
constexpr OverlayColour kOverlayWarning = {255, 96, 96};

/// Pixels: the overlay font's line spacing, how far its capitals rise above the baseline, and
/// the room round panels and their text.
constexpr int kOverlayLineHeight = 24;
constexpr int kOverlayCapHeight = 13;
constexpr int kOverlayMargin = 8;
constexpr int kOverlayPadding = 8;

/// The overlay's bitmap fonts: the large one of the panels, and the card's two sizes.
void* overlayFont();

/// Saves the GL state the overlay touches and switches off what would hide or tint it; draws
/// the aim line in the scene's own view when `aimLine` (see drawAimLine); then sets up window
/// pixels, origin bottom left. Gives the window's width and height.
void beginOverlay(const PlayStatus& status, bool aimLine, int& width, int& height);
/// Puts back everything beginOverlay changed.
void endOverlay();

void fillRectangle(OverlayColour colour, int left, int bottom, int width, int height);
/// Pixels `text` takes in `font`.
int textWidth(const std::string& text, void* font = overlayFont());
/// Text with its baseline starting at (left, baseline).
void drawText(OverlayColour colour, int left, int baseline, const std::string& text,
              void* font = overlayFont());
/// Bottom left: a bar filled in proportion to the backswing, empty at 0, full at a full swing.
void drawPowerMeter(float backswing, float fullBackswing);
/// A line of `text` centred across the middle of the window on its own panel; an em dash in
/// `before` + "—" + `after` form is drawn, since the bitmap fonts have none.
void drawCentredWarning(int windowWidth, int windowHeight, const std::string& before,
                        const std::string& after);
