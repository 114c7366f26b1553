// ShotRunner: plays strokes on the current game tick by tick, as the window's timers would.
#include "toolkit/ShotRunner.h"

#include "app/Window.h"
#include "ball/Ball.h"
#include "game/Current.h"
#include "game/Game.h"
#include "game/Round.h"
#include "view/Club.h"

#include <GL/gl.h>

namespace
{

// Plays strokes on the shared current game without a window. play() sets up the club, releases it,
// lets the host run the swing, then steps the simulation until the ball rests, settles in the cup,
// drops below the leave height or the ticks run out. It reads the game and the ball back through
// their global accessors, so a game must have been made current first, by startShotGame or
// otherwise. What happened comes back in a StrokeResult, which strokeSummary turns into one line
// of text.
const char* stateName(const Game& game)
{
    if (game.isAiming())
    {
        return "aiming";
    }
    return game.isHoled() ? "holed" : "moving";
}

void writeTraceLine(std::FILE* trace, int stroke, int tick, const Game& game, const Ball& ball)
{
    const Vector3 position = ball.position();
    const Vector3 velocity = ball.velocity;
    // Nine significant digits are enough to bring a float back bit for bit, so two traces differ
    // wherever the runs do.
    std::fprintf(trace, "%d %d %s %.9g %.9g %.9g %.9g %.9g %.9g\n", stroke, tick, stateName(game),
                 static_cast<double>(position.x), static_cast<double>(position.y),
                 static_cast<double>(position.z), static_cast<double>(velocity.x),
                 static_cast<double>(velocity.y), static_cast<double>(velocity.z));
}

} // namespace

ShotRunner::ShotRunner(WindowlessHost& host, int maxTicks, std::FILE* trace)
    : host_(host)
    , maxTicks_(maxTicks)
    , trace_(trace)
{
}

std::optional<StrokeResult> ShotRunner::play(int number, const Stroke& stroke)
{
    Game& game = currentGame();
    if (!game.isAiming())
    {
        return std::nullopt;
    }
    StrokeResult result;
    result.number = number;
    result.stroke = stroke;
    // The starting position goes in before anything moves, so the path holds one entry more than
    // the ticks run and path.back() is valid even for a stroke without a swing.
    result.path.push_back(currentBall().position());

    if (stroke.aim)
    {
        // The aim the game logged, exactly: no turn from here would land on it to the bit.
        currentClub().aim = *stroke.aim;
    }
    else
    {
        game.turnClub(stroke.turn);
    }
    game.pullBackClub(stroke.backswing);
    // The clamp may leave nothing to swing, and then the release launches nothing.
    const bool swings = currentClub().backswing > 0.0f;
    game.releaseClub();
    host_.runSwing();
    if (!swings)
    {
        result.outcome = StrokeOutcome::NoSwing;
        return result;
    }

    for (int tick = 1; tick <= maxTicks_; ++tick)
    {
        // The window's own tick: it steps only while the game is not aiming.
        simulationTick(kTickInterval);
        if (afterTick_)
        {
            afterTick_();
        }
        const Ball& ball = currentBall();
        if (trace_)
        {
            writeTraceLine(trace_, number, tick, game, ball);
        }
        result.path.push_back(ball.position());
        result.ticks = tick;
        // A ball in the cup keeps ticking until its speed is exactly zero. If the ticks run out
        // first, the outcome below is still Holed, since it asks the game and not how the loop
        // ended.
        if (game.isAiming() || (game.isHoled() && ball.speed() == 0.0f))
        {
            break;
        }
        // Looked at after the check for rest, so a ball that comes to rest on this very tick
        // counts as Rest, however low it lies.
        if (leaveHeight_ && !game.isHoled() && ball.position().y < *leaveHeight_ &&
            ball.velocity.y <= 0.0f)
        {
            result.outcome = StrokeOutcome::LeftCourse;
            return result;
        }
    }
    if (game.isAiming())
    {
        result.outcome = StrokeOutcome::Rest;
    }
    else
    {
        result.outcome = game.isHoled() ? StrokeOutcome::Holed : StrokeOutcome::StillMoving;
    }
    return result;
}

void startShotGame(const GameFiles& files)
{
    // Discarded first, so the game before ends no round of its own.
    discardGame();
    restartGame(files);
    reshapeCallback(kWindowSize, kWindowSize);
}

void startShotGameOver()
{
    currentGame().startOver();
    reshapeCallback(kWindowSize, kWindowSize);
}

void setOpeningViewport()
{
    glViewport(0, 0, kWindowSize, kWindowSize);
}

std::string strokeSummary(const StrokeResult& result)
{
    char line[256];
    switch (result.outcome)
    {
    case StrokeOutcome::NoSwing:
        std::snprintf(line, sizeof line, "stroke %d: no swing", result.number);
        break;
    case StrokeOutcome::Rest: {
        char outcome[160];
        // The outcome takes at most 159 characters, and the words and number before it at most 20
        // more, so the 256 bytes of the line hold both uncut.
        writeRestOutcome(result.path.back(), result.ticks, outcome, sizeof outcome);
        std::snprintf(line, sizeof line, "stroke %d: %s", result.number, outcome);
        break;
    }
    case StrokeOutcome::Holed:
        std::snprintf(line, sizeof line, "stroke %d: holed after %d ticks", result.number,
                      result.ticks);
        break;
    case StrokeOutcome::StillMoving:
        std::snprintf(line, sizeof line, "stroke %d: still moving after %d ticks", result.number,
                      result.ticks);
        break;
    case StrokeOutcome::LeftCourse:
        std::snprintf(line, sizeof line, "stroke %d: left the course after %d ticks", result.number,
                      result.ticks);
        break;
    }
    return line;
}
