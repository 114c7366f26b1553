// Round: the strokes of one attempt at the hole, counted and logged so the round replays.
#include "game/Round.h"

#include "game/Current.h"
#include "game/Host.h"
#include "view/Club.h"

#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace
{

constexpr int kNumberLength = 64;

/// The turn folded into (-180, 180]: how far the player turned, whichever way round.
float foldedTurn(double degrees)
{
    double folded = std::fmod(degrees, 360.0);
    if (folded > 180.0)
    {
        folded -= 360.0;
    }
    if (folded <= -180.0)
    {
        folded += 360.0;
    }
    const float turn = static_cast<float>(folded);
    // A turn there and back again reads as 0, not -0.
    return turn == 0.0f ? 0.0f : turn;
}

bool sameFloat(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

} // namespace

int writeShortestDecimal(float value, char* text)
{
    // No float needs more than 48 characters in fixed notation, the smallest denormal included.
    [[maybe_unused]] const auto [end, error] =
        std::to_chars(text, text + kNumberLength - 1, value, std::chars_format::fixed);
    assert(error == std::errc());
    *end = '\0';
    return static_cast<int>(end - text);
}

void Round::clubReset(float aim)
{
    resetAim_ = aim;
    turnSinceReset_ = 0.0;
}

void Round::clubTurned(float degrees)
{
    turnSinceReset_ += static_cast<double>(degrees);
}

void Round::cameraMoved()
{
    cameraMoved_ = true;
}

void Round::launched(float backswing, float aim)
{
    ++strokeCount_;
    underWay_ = true;
    ticks_ = 0;

    // brimlow-shot resets the club from a camera that only ever trailed the ball, then turns it
    // once by TURN. When that lands on this stroke's aim bit for bit, TURN alone replays it;
    // otherwise (the camera was moved, or many small turns rounded differently from one large
    // one) the stroke carries the aim itself.
    const float turn = foldedTurn(turnSinceReset_);
    const bool turnReplays = !cameraMoved_ && sameFloat(Club::turnedAim(resetAim_, turn), aim);

    char turnText[kNumberLength];
    char backswingText[kNumberLength];
    char aimText[kNumberLength];
    writeShortestDecimal(turn, turnText);
    writeShortestDecimal(backswing, backswingText);
    writeShortestDecimal(aim, aimText);
    if (turnReplays)
    {
        std::snprintf(notation_, sizeof notation_, "%s:%s", turnText, backswingText);
    }
    else
    {
        std::snprintf(notation_, sizeof notation_, "%s:%s@%s", turnText, backswingText, aimText);
    }
}

void Round::stepped()
{
    if (underWay_)
    {
        ++ticks_;
    }
}

void Round::rested(Vector3 position)
{
    if (!underWay_)
    {
        return;
    }
    char outcome[160];
    writeRestOutcome(position, ticks_, outcome, sizeof outcome);
    finishStroke(outcome);
}

void Round::holed()
{
    if (!underWay_)
    {
        return;
    }
    char outcome[64];
    std::snprintf(outcome, sizeof outcome, "holed after %d ticks", ticks_);
    finishStroke(outcome);
    if (inRound_)
    {
        return;
    }
    char line[64];
    std::snprintf(line, sizeof line, "hole: holed in %d %s", strokeCount_,
                  strokeCount_ == 1 ? "stroke" : "strokes");
    currentHost().writeRoundLog(line);
}

void Round::playInRound(const char* label, int strokesBefore)
{
    inRound_ = true;
    strokesBefore_ = strokesBefore;
    std::snprintf(label_, sizeof label_, "%s", label);
}

void Round::outOfBounds()
{
    if (!underWay_)
    {
        return;
    }
    char outcome[64];
    std::snprintf(outcome, sizeof outcome, "out of bounds after %d ticks", ticks_);
    finishStroke(outcome);
}

void Round::restarted(bool inCup)
{
    if (underWay_ && inCup)
    {
        holed();
    }
    else if (underWay_)
    {
        char outcome[64];
        std::snprintf(outcome, sizeof outcome, "still moving after %d ticks", ticks_);
        finishStroke(outcome);
    }
    if (!inRound_)
    {
        currentHost().writeRoundLog("hole: started again");
    }
}

void Round::finishStroke(const char* outcome)
{
    underWay_ = false;
    // Room for the longest label, stroke number, notation and outcome there can be.
    char line[sizeof label_ + sizeof notation_ + 160 + 32];
    std::snprintf(line, sizeof line, "%sstroke %d: %s %s", label_, strokesBefore_ + strokeCount_,
                  notation_, outcome);
    currentHost().writeRoundLog(line);
}

void writeRestOutcome(Vector3 position, int ticks, char* text, std::size_t size)
{
    std::snprintf(text, size, "rest at (%.6g, %.6g, %.6g) after %d ticks",
                  static_cast<double>(position.x), static_cast<double>(position.y),
                  static_cast<double>(position.z), ticks);
}
