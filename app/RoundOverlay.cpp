// RoundOverlay: what a round draws over each finished frame: the turn, and the card.
#include "app/RoundOverlay.h"

#include "app/OverlayDrawing.h"
#include "game/BestScores.h"
#include "game/CourseRound.h"
#include "game/Game.h"
#include "game/Scorecard.h"

#include <GL/freeglut.h>

#include <algorithm>

namespace
{

// Shows either the current turn or the scorecard over a finished frame. drawRoundOverlay brackets
// the drawing with beginOverlay and endOverlay and picks the view: with cardShown set, cardRows
// turns the scorecard into text cells and drawCard fits them to the window; otherwise drawTurn
// runs, followed by the power meter and the penalty warning when they apply. cardRows does no
// drawing, but drawCard depends on its layout: the first row sets the number of columns, and the
// first cell of a row decides its colour.
constexpr int kHolesPerNine = 9;
constexpr int kLargestRow = 20;
// Below this row height the card takes the smaller font.
constexpr int kLargeFontRow = 15;
constexpr int kColumnGap = 12;

// An absent value becomes an empty cell, not a 0; cardRows tests for that emptiness when it
// appends a record.
std::string cell(const std::optional<int>& value)
{
    return value ? std::to_string(*value) : "";
}

/// Top left: the hole and its title, the par and strokes, the player and the round so far.
void drawTurn(const RoundStatus& round, const Scorecard& card, int windowHeight)
{
    // round.hole counts from 0, so hole 0 of 18 reads "Hole 1 of 18". The colon comes with the
    // title, so an untitled hole ends after the count.
    const std::string lines[3] = {
        "Hole " + std::to_string(round.hole + 1) + " of " + std::to_string(round.holeCount) +
            (round.title.empty() ? "" : ": " + round.title),
        "Par " + std::to_string(round.par) + "   Strokes " + std::to_string(round.strokes),
        card.player(round.player) + "   Round " + Scorecard::againstPar(round.overPar)};
    int width = 0;
    for (const std::string& line : lines)
    {
        width = std::max(width, textWidth(line));
    }
    // Three lines of 24 plus 8 make the panel 80 high. The baselines lie 21, 45 and 69 below its
    // top, which leaves 11 pixels under the last for descenders.
    const int height = 3 * kOverlayLineHeight + kOverlayPadding;
    const int top = windowHeight - kOverlayMargin;
    fillRectangle(kOverlayPanel, kOverlayMargin, top - height, width + 2 * kOverlayPadding, height);
    for (int line = 0; line < 3; ++line)
    {
        drawText(kOverlayText, kOverlayMargin + kOverlayPadding,
                 top - kOverlayPadding - kOverlayCapHeight - line * kOverlayLineHeight,
                 lines[line]);
    }
}

/// The card in the middle of the window, its rows fitted to the window's height.
void drawCard(const RoundStatus& round, int playerCount,
              const std::vector<std::vector<std::string>>& rows, const std::string& title,
              int windowWidth, int windowHeight)
{
    // This default holds for the last player of a hole. The end of the round is tested first, as
    // it overrides whoever is left in the order.
    const char* footer = "Enter: the next hole";
    if (round.roundOver)
    {
        footer = "Enter: a new round";
    }
    else if (round.player + 1 < playerCount)
    {
        footer = "Enter: the next player";
    }
    // The two extra lines are the title and the footer.
    const int lineCount = static_cast<int>(rows.size()) + 2;
    // An 18-hole card with best rounds has 24 rows, so 26 lines; a window 400 high gives 368 / 26
    // = 14 pixels each, which selects the smaller font. The lower bound of 1 keeps the height
    // positive in a tiny window.
    const int rowHeight = std::clamp(
        (windowHeight - 2 * kOverlayMargin - 2 * kOverlayPadding) / lineCount, 1, kLargestRow);
    void* const font =
        rowHeight >= kLargeFontRow ? GLUT_BITMAP_HELVETICA_12 : GLUT_BITMAP_HELVETICA_10;
    // The header fixes the column count: rows must not be empty, and no later row may have more
    // cells than the first.
    std::vector<int> columns(rows[0].size(), 0);
    for (const std::vector<std::string>& row : rows)
    {
        for (std::size_t column = 0; column < row.size(); ++column)
        {
            columns[column] = std::max(columns[column], textWidth(row[column], font) + kColumnGap);
        }
    }
    int tableWidth = 0;
    for (const int column : columns)
    {
        tableWidth += column;
    }
    const int width = std::max({tableWidth, textWidth(title, font), textWidth(footer, font)}) +
                      2 * kOverlayPadding;
    const int height = lineCount * rowHeight + 2 * kOverlayPadding;
    // A card larger than the window would get a negative offset; 0 pins it to the left and bottom
    // edges instead.
    const int left = std::max(0, (windowWidth - width) / 2);
    const int bottom = std::max(0, (windowHeight - height) / 2);
    fillRectangle(kOverlayPanel, left, bottom, width, height);

    // Baselines a little above each row's foot, top row first.
    const int textLeft = left + kOverlayPadding;
    // With rows 20 high the baseline sits 5 above the row's foot, leaving room for descenders.
    int baseline = bottom + height - kOverlayPadding - rowHeight + rowHeight / 4;
    drawText(kOverlayAimLine, textLeft, baseline, title, font);
    for (std::size_t index = 0; index < rows.size(); ++index)
    {
        baseline -= rowHeight;
        // A first cell made only of digits marks a hole: "7" is plain, while "1-9", "Total" and
        // "Best" are highlighted.
        const std::vector<std::string>& row = rows[index];
        // The header and the sums stand out from the holes.
        const bool sums = index == 0 || !std::all_of(row[0].begin(), row[0].end(),
                                                     [](char c) { return c >= '0' && c <= '9'; });
        int x = textLeft;
        for (std::size_t column = 0; column < row.size(); ++column)
        {
            drawText(sums ? kOverlayAimLine : kOverlayText, x, baseline, row[column], font);
            x += columns[column];
        }
    }
    drawText(kOverlayText, textLeft, baseline - rowHeight, footer, font);
}

} // namespace

// Rows are built in the order they appear on the card. Each has a label, a par cell that may be
// blank, and one cell per player in the header's order, so every row matches the header's width.
std::vector<std::vector<std::string>> cardRows(const Scorecard& card, const Course& course,
                                               const BestScores* best)
{
    const int players = card.playerCount();
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header = {"Hole", "Par"};
    header.insert(header.end(), card.players().begin(), card.players().end());
    rows.push_back(header);

    // Appends one row summing holes first to last, both counted from 0 and both included. It
    // serves the nines and the total alike.
    const auto sumRow = [&](const std::string& name, int first, int last) {
        int par = 0;
        for (int hole = first; hole <= last; ++hole)
        {
            par += card.par(hole);
        }
        std::vector<std::string> row = {name, std::to_string(par)};
        for (int player = 0; player < players; ++player)
        {
            const int strokes = card.strokesOver(player, first, last);
            // No strokes in the range means nothing to show yet, so the cell stays blank.
            row.push_back(strokes > 0 ? std::to_string(strokes) : "");
        }
        rows.push_back(row);
    };

    for (int hole = 0; hole < card.holeCount(); ++hole)
    {
        std::vector<std::string> row = {std::to_string(hole + 1), std::to_string(card.par(hole))};
        for (int player = 0; player < players; ++player)
        {
            std::string text = cell(card.strokes(hole, player));
            const std::optional<int> record =
                best ? best->bestHole(course, hole, card.player(player)) : std::nullopt;
            if (record)
            {
                // Four strokes with a record of 3 read "4 (3)"; a hole not yet played shows just
                // "(3)".
                text += (text.empty() ? "(" : " (") + std::to_string(*record) + ")";
            }
            row.push_back(text);
        }
        rows.push_back(row);
        const bool nineEnds = (hole + 1) % kHolesPerNine == 0 || hole + 1 == card.holeCount();
        // With nine holes or fewer a subtotal would only repeat the total.
        if (card.holeCount() > kHolesPerNine && nineEnds)
        {
            // Integer division finds the start of the nine, which also handles a short last one:
            // on 12 holes, hole index 11 gives 11 / 9 * 9 = 9 and the label "10-12".
            const int first = hole / kHolesPerNine * kHolesPerNine;
            sumRow(std::to_string(first + 1) + "-" + std::to_string(hole + 1), first, hole);
        }
    }
    sumRow("Total", 0, card.holeCount() - 1);
    std::vector<std::string> toPar = {"To par", ""};
    for (int player = 0; player < players; ++player)
    {
        // Without this test a player yet to start would get a score against par instead of a
        // blank.
        const bool played = card.total(player) > 0;
        toPar.push_back(played ? Scorecard::againstPar(card.total(player) - card.parPlayed(player))
                               : "");
    }
    rows.push_back(toPar);
    if (best)
    {
        std::vector<std::string> row = {"Best", ""};
        for (int player = 0; player < players; ++player)
        {
            row.push_back(cell(best->bestRound(course, card.player(player))));
        }
        rows.push_back(row);
    }
    return rows;
}

void drawRoundOverlay(const PlayStatus& play, const RoundStatus& round, const Scorecard& card,
                      const Course& course, const BestScores* best)
{
    // Decided once so that the aim line and the meter agree; the card suppresses both.
    const bool aiming = play.state == GameState::Aiming && !round.cardShown;
    int width = 0;
    int height = 0;
    beginOverlay(play, aiming, width, height);
    if (round.cardShown)
    {
        drawCard(round, card.playerCount(), cardRows(card, course, best),
                 course.name + (round.roundOver ? ": the final card" : ""), width, height);
    }
    else
    {
        drawTurn(round, card, height);
        // The aim line shows throughout aiming, but the meter waits until the swing has been drawn
        // back.
        if (aiming && play.backswing > 0.0f)
        {
            drawPowerMeter(play.backswing, play.fullBackswing);
        }
        if (round.penalised)
        {
            drawCentredWarning(width, height, "Out of bounds ", " one penalty stroke");
        }
    }
    endOverlay();
}
