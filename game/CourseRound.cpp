// CourseRound: a round of a course, its holes in order, each played by every player in turn.
#include "game/CourseRound.h"

#include "ball/Ball.h"
#include "game/BestScores.h"
#include "game/Current.h"
#include "game/Game.h"
#include "game/Host.h"

#include <GL/gl.h>

#include <cstdio>

namespace
{

// Each par is read without a test, so the course must come from readCourse, which refuses a hole
// without one.
std::vector<int> parsOf(const Course& course)
{
    std::vector<int> pars;
    for (const CourseHole& hole : course.holes)
    {
        pars.push_back(*hole.files.par);
    }
    return pars;
}

std::string strokesText(int strokes)
{
    return std::to_string(strokes) + (strokes == 1 ? " stroke" : " strokes");
}

} // namespace

// The card is built from course_ because the parameter has already been moved from; this relies on
// course_ being declared before card_. `scores` may be null, and then no records are kept.
CourseRound::CourseRound(Course course, std::vector<std::string> players,
                         std::optional<int> strokeLimit, BestScores* scores)
    : course_(std::move(course))
    , card_(parsOf(course_), std::move(players))
    , strokeLimit_(strokeLimit)
    , scores_(scores)
{
}

int CourseRound::strokeLimit(int hole) const
{
    return strokeLimit_ ? *strokeLimit_ : card_.par(hole) + kStrokesOverParLimit;
}

void CourseRound::start()
{
    // The new card is complete before it replaces the old one, so the players can be taken from
    // the card being overwritten. goOn comes through here too when a finished round is played
    // again.
    card_ = Scorecard(parsOf(course_), card_.players());
    hole_ = 0;
    player_ = 0;
    roundOver_ = false;
    if (scores_)
    {
        scores_->startRound();
    }
    std::string players;
    for (const std::string& name : card_.players())
    {
        players += (players.empty() ? "" : ", ") + name;
    }
    const std::string limit = strokeLimit_ ? std::to_string(*strokeLimit_)
                                           : "par + " + std::to_string(kStrokesOverParLimit);
    writeLine("round: " + course_.name + " (" + std::to_string(card_.holeCount()) +
              (card_.holeCount() == 1 ? " hole" : " holes") + ", par " +
              std::to_string(card_.coursePar()) + "); players " + players + "; stroke limit " +
              limit);
    // startTurn hands this count to the new game, so it must be cleared first.
    strokesBeforeGame_ = 0;
    startTurn();
}

std::string CourseRound::label() const
{
    return "hole " + std::to_string(hole_ + 1) + " " + card_.player(player_);
}

// Starts a new game on the current hole for the current player. It leaves strokesBeforeGame_ to
// its callers: 0 for a fresh turn, the strokes so far for a restart.
void CourseRound::startTurn()
{
    cardShown_ = false;
    penalised_ = false;
    penaltiesInGame_ = 0;
    // The files were read and checked before the round began; a turn never fails to start.
    restartGame(course_.holes[static_cast<std::size_t>(hole_)].files);
    // Fetched only after restartGame, so that it refers to the new game.
    Game& game = currentGame();
    game.round().playInRound((label() + " ").c_str(), strokesBeforeGame_);
    // A new game's projection is the hole's own; the window keeps its shape.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    game.setAspect(static_cast<float>(viewport[2]), static_cast<float>(viewport[3]));
    currentHost().requestRedisplay();
}

// Settles what the last tick led to: first a penalty, then the count, then the end of the turn.
// Once the card is shown nothing more happens, so a turn is recorded only once.
void CourseRound::afterTick()
{
    if (cardShown_ || !hasCurrentGame())
    {
        return;
    }
    Game& game = currentGame();
    const Round& round = game.round();
    // The penalty notice lasts until the next stroke is under way.
    if (round.underWay())
    {
        penalised_ = false;
    }
    // A stroke that has run for kMaxStrokeTicks is treated as out of bounds, so a ball that never
    // settles cannot hold up the round.
    if (game.isMoving() && (game.isOutOfBounds() || round.ticks() >= kMaxStrokeTicks))
    {
        penalise();
    }
    // Counted after any penalty of this tick. With 4 strokes before a restart, 1 penalty and 2
    // strokes since, 7 are taken.
    const int taken = strokesBeforeGame_ + penaltiesInGame_ + round.strokes();
    // Tested before the limit, so a ball holed with the last stroke allowed counts as holed in.
    if (game.isHoled() && !round.underWay())
    {
        endTurn(taken, "holed in");
    }
    else if (game.isAiming() && !round.underWay() && taken >= strokeLimit(hole_))
    {
        // The limit itself is recorded, not the count: with a limit of 8 and 7 taken, one more
        // stroke and its penalty make 9, but the score is 8.
        endTurn(strokeLimit(hole_), "picked up at the limit of");
    }
}

void CourseRound::penalise()
{
    Game& game = currentGame();
    game.round().outOfBounds();
    game.round().addPenaltyStroke();
    ++penaltiesInGame_;
    game.playStrokeAgain();
    penalised_ = true;
    // Read after playStrokeAgain, so the log names the place the ball is played from next, not
    // where it went out.
    const Vector3 at = currentBall().position();
    char where[160];
    std::snprintf(where, sizeof where, "(%.6g, %.6g, %.6g)", static_cast<double>(at.x),
                  static_cast<double>(at.y), static_cast<double>(at.z));
    writeLine(label() + " penalty: 1 stroke for out of bounds; played again from " + where);
    currentHost().requestRedisplay();
}

void CourseRound::endTurn(int score, const char* how)
{
    // Recorded first, since the totals written below include this hole.
    card_.record(hole_, player_, score);
    const int par = card_.par(hole_);
    writeLine(label() + ": " + how + " " + strokesText(score) + ", par " + std::to_string(par) +
              ", " + Scorecard::againstPar(score - par));
    cardShown_ = true;
    // Both count from 0: with 9 holes and 2 players the round ends at hole_ 8 and player_ 1.
    roundOver_ = hole_ + 1 == card_.holeCount() && player_ + 1 == card_.playerCount();
    if (scores_)
    {
        scores_->recordHole(course_, hole_, card_.player(player_), score);
    }
    if (roundOver_)
    {
        for (int player = 0; player < card_.playerCount(); ++player)
        {
            const int total = card_.total(player);
            writeLine("round " + card_.player(player) + ": " + strokesText(total) + ", par " +
                      std::to_string(card_.coursePar()) + ", " +
                      Scorecard::againstPar(total - card_.coursePar()));
        }
        if (scores_)
        {
            scores_->recordRound(course_, card_);
        }
    }
    currentHost().requestRedisplay();
}

void CourseRound::restartHole()
{
    // A holed ball or a shown card settles the turn, so it can no longer be started again.
    if (cardShown_ || currentGame().isHoled())
    {
        return;
    }
    const Round& round = currentGame().round();
    // Added before startTurn, which clears the penalties and replaces the game. With 1 stroke
    // carried, 1 penalty and 3 strokes here, the new game starts from 5, so a restart does not get
    // round the limit.
    strokesBeforeGame_ += penaltiesInGame_ + round.strokes();
    // Ending the old game writes a stroke still under way, then the restart follows.
    const std::string restarted = label() + ": started again from the tee";
    startTurn();
    writeLine(restarted);
}

// Moves on from the card to the next player, the next hole or a new round; false, with nothing
// changed, while a turn is still being played.
bool CourseRound::goOn()
{
    if (!cardShown_)
    {
        return false;
    }
    if (roundOver_)
    {
        start();
        return true;
    }
    // With 2 players, player 1 on hole 0 is followed by player 0 on hole 1. hole_ cannot pass the
    // last hole, because roundOver_ was dealt with above.
    if (++player_ == card_.playerCount())
    {
        player_ = 0;
        ++hole_;
    }
    strokesBeforeGame_ = 0;
    startTurn();
    return true;
}

RoundStatus CourseRound::status() const
{
    RoundStatus status;
    status.hole = hole_;
    status.holeCount = card_.holeCount();
    status.title = course_.holes[static_cast<std::size_t>(hole_)].title;
    status.par = card_.par(hole_);
    status.player = player_;
    if (hasCurrentGame())
    {
        status.strokes = strokesBeforeGame_ + penaltiesInGame_ + currentGame().round().strokes();
    }
    // A recorded score replaces the running count, which can be higher after a pick-up at the
    // limit.
    if (const std::optional<int> score = card_.strokes(hole_, player_))
    {
        status.strokes = *score;
    }
    status.overPar = card_.total(player_) - card_.parPlayed(player_);
    status.penalised = penalised_;
    status.cardShown = cardShown_;
    status.roundOver = roundOver_;
    return status;
}

void CourseRound::writeLine(const std::string& line)
{
    currentHost().writeRoundLog(line.c_str());
}
