// CourseRound: a round of a course, its holes in order, each played by every player in turn.
#pragma once

#include "game/Course.h"
#include "game/Scorecard.h"

#include <optional>
#include <string>
#include <vector>

class BestScores;

/// What the player sees of the round over the frame.
struct RoundStatus
{
    /// Counted from 0.
    int hole = 0;
    int holeCount = 0;
    std::string title;
    int par = 0;
    int player = 0;
    /// Strokes and penalties on this hole so far.
    int strokes = 0;
    /// The player's finished holes against their par.
    int overPar = 0;
    /// The latest stroke went out of bounds and cost a penalty; until the next stroke.
    bool penalised = false;
    /// The card is up: the turn is over, and Enter goes on (or, after the round, starts anew).
    bool cardShown = false;
    bool roundOver = false;
};

/// The round's rules. Stroke and distance: a ball out of bounds, or still moving after
/// kMaxStrokeTicks, is played again from where its stroke began with one penalty stroke. A hole
/// ends when the ball drops or at the stroke limit, which is then its score. A restart starts
/// the hole again from the tee with the strokes kept. It builds each turn's game and writes
/// the round's lines through the host's round log.
class CourseRound
{
public:
    /// A minute of play at 40 ms a tick.
    static constexpr int kMaxStrokeTicks = 1500;
    /// The stroke limit beyond par unless one is given.
    static constexpr int kStrokesOverParLimit = 5;

    /// `players` in turn order, at least one; `strokeLimit` none for par + 5. `scores`, when
    /// not null, is told of every finished hole and round and must outlive the round.
    CourseRound(Course course, std::vector<std::string> players, std::optional<int> strokeLimit,
                BestScores* scores);

    /// The first line of the round, then hole 1's game for the first player.
    void start();
    /// After every simulation tick: applies the rules to the game's latest step.
    void afterTick();
    /// The space bar: the turn's hole again from the tee, strokes kept; nothing once the turn is
    /// over.
    void restartHole();
    /// Enter: from the card on to the next turn, or after the last a new round; false, doing
    /// nothing, while a turn is under way.
    bool goOn();
    /// The club may take a stroke: a turn is under way.
    bool takesStrokes() const { return !cardShown_; }

    RoundStatus status() const;
    const Scorecard& card() const { return card_; }
    const Course& course() const { return course_; }
    /// The limit on the hole, counted from 0.
    int strokeLimit(int hole) const;

private:
    void startTurn();
    void penalise();
    void endTurn(int score, const char* how);
    void writeLine(const std::string& line);
    std::string label() const;

    Course course_;
    Scorecard card_;
    std::optional<int> strokeLimit_;
    BestScores* scores_;
    int hole_ = 0;
    int player_ = 0;
    /// Strokes and penalties of this turn before the current game, and penalties within it.
    int strokesBeforeGame_ = 0;
    int penaltiesInGame_ = 0;
    bool penalised_ = false;
    bool cardShown_ = false;
    bool roundOver_ = false;
};
