// AssistOverlay: what the assist mode draws over each finished frame for the player.
#include "app/AssistOverlay.h"

#include "app/OverlayDrawing.h"
#include "game/Game.h"

#include <algorithm>
#include <string>

namespace
{

/// Top left: the strokes and the par, or the score once holed.
void drawScore(const PlayStatus& status, int windowHeight)
{
    // Without a par this stays empty and the line ends after the strokes; with one it reads, for
    // example, "Strokes: 3   Par 4".
    const std::string par = status.par ? "   Par " + std::to_string(*status.par) : "";
    const bool holed = status.state == GameState::Holed;
    std::string lines[2] = {
        (holed ? "Holed in " : "Strokes: ") + std::to_string(status.strokes) + par, ""};
    if (holed)
    {
        lines[1] = "Space: play again";
    }
    // Until the ball is holed the second line is empty and is neither measured nor drawn, so the
    // panel is one line high.
    const int count = holed ? 2 : 1;
    int width = 0;
    for (int line = 0; line < count; ++line)
    {
        width = std::max(width, textWidth(lines[line]));
    }
    const int height = count * kOverlayLineHeight + kOverlayPadding;
    const int top = windowHeight - kOverlayMargin;
    fillRectangle(kOverlayPanel, kOverlayMargin, top - height, width + 2 * kOverlayPadding, height);
    for (int line = 0; line < count; ++line)
    {
        // y grows upwards here: the first baseline lies a padding and a capital's height below the
        // panel's top, and the next line one line height lower.
        drawText(kOverlayText, kOverlayMargin + kOverlayPadding,
                 top - kOverlayPadding - kOverlayCapHeight - line * kOverlayLineHeight,
                 lines[line]);
    }
}

} // namespace

// The drawing has to stay between beginOverlay and endOverlay, and beginOverlay has to come first
// because the score and the warning are placed by the width and height it fills in.
void drawAssistOverlay(const PlayStatus& status)
{
    const bool aiming = status.state == GameState::Aiming;
    int width = 0;
    int height = 0;
    beginOverlay(status, aiming, width, height);
    drawScore(status, height);
    if (aiming && status.backswing > 0.0f)
    {
        drawPowerMeter(status.backswing, status.fullBackswing);
    }
    if (status.outOfBounds)
    {
        drawCentredWarning(width, height, "Out of bounds ", " press space");
    }
    endOverlay();
}
