// Round: the strokes of one attempt at the hole, counted and logged so the round replays.
#pragma once

#include "geometry/Vector3.h"

#include <cstddef>

/// Counts the strokes of one game and writes each to the host's round log when it ends, as
/// "stroke N: TURN:BACKSWING[@AIM] OUTCOME" in brimlow-shot's own notation: pasted into
/// brimlow-shot, the strokes of a round come to rest exactly where they did in the game.
/// Writing a line allocates nothing, so a stroke still steps without allocating.
class Round
{
public:
    /// The club stands again, aimed at `aim` degrees; the next stroke's turn counts from here.
    void clubReset(float aim);
    /// The player turned the club by `degrees`.
    void clubTurned(float degrees);
    /// The player moved the camera. Every later reset then aims from a camera brimlow-shot
    /// cannot follow, so from here on each stroke carries its aim.
    void cameraMoved();
    /// A swing that began from `backswing` degrees launched the ball with the club at `aim`.
    void launched(float backswing, float aim);
    /// One simulation step; counted while a stroke is under way.
    void stepped();
    /// The ball came to rest at `position`: the stroke under way, if any, is written.
    void rested(Vector3 position);
    /// The ball lies still in the cup: the stroke under way, if any, is written, then the hole.
    void holed();
    /// The hole starts again: a stroke still under way is written as it stands (`inCup` when
    /// the cup has caught it), then the restart.
    void restarted(bool inCup);

    /// The ball left the course, or moved too long: the stroke under way is written so.
    void outOfBounds();

    /// Strokes launched so far.
    int strokes() const { return strokeCount_; }
    /// A stroke has been launched and not yet written.
    bool underWay() const { return underWay_; }
    /// Simulation steps of the stroke under way, or of the last one.
    int ticks() const { return ticks_; }

    /// In a round of a course: every stroke line starts with `label` ("hole 3 Ann ") and counts
    /// from `strokesBefore` + 1 (strokes and penalties already on the card), and the round
    /// writes the lines about the hole itself. At most 63 characters of the label are kept.
    void playInRound(const char* label, int strokesBefore);
    /// A penalty stroke: every later stroke line counts one more.
    void addPenaltyStroke() { ++strokesBefore_; }

private:
    void finishStroke(const char* outcome);

    int strokeCount_ = 0;
    bool inRound_ = false;
    int strokesBefore_ = 0;
    char label_[64] = {};
    bool underWay_ = false;
    int ticks_ = 0;
    /// Where the latest reset aimed the club, in degrees.
    float resetAim_ = 0.0f;
    /// The turns since that reset, summed exactly in double.
    double turnSinceReset_ = 0.0;
    bool cameraMoved_ = false;
    /// "TURN:BACKSWING[@AIM]" of the stroke under way.
    char notation_[200] = {};
};

/// "rest at (X, Y, Z) after T ticks", the numbers with %.6g: how the round log and brimlow-shot's
/// summaries both end a stroke that came to rest, so a logged round reads as its replay does.
/// Writes into `text` of `size` bytes and allocates nothing.
void writeRestOutcome(Vector3 position, int ticks, char* text, std::size_t size);

/// The shortest plain decimal (no exponent) that reads back as exactly `value`; `text` must
/// hold at least 64 characters. Returns the length written.
int writeShortestDecimal(float value, char* text);
