// FrameLog: a line for every frame the window shows, for the window tests to wait on.
#include "app/FrameLog.h"

#include "diagnostics/Problems.h"
#include "game/Game.h"

#include <GL/glx.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

const char* stateName(GameState state)
{
    switch (state)
    {
    case GameState::Aiming:
        return "aiming";
    case GameState::Moving:
        return "moving";
    case GameState::Holed:
        return "holed";
    }
    return "unknown";
}

} // namespace

FrameLog::FrameLog()
{
    const char* path = std::getenv("BRIMLOW_FRAME_LOG");
    if (!path || !*path)
    {
        return;
    }
    file_ = std::fopen(path, "a");
    if (!file_)
    {
        reportProblem(std::string("BRIMLOW_FRAME_LOG: ") + path +
                      ": cannot open: " + std::strerror(errno) + "; no frames are logged");
    }
}

FrameLog::~FrameLog()
{
    if (file_)
    {
        std::fclose(file_);
    }
}

void FrameLog::frameShown(const PlayStatus& status, bool cardShown)
{
    if (!file_)
    {
        return;
    }
    // The swap has sent the frame but the server may not have painted it yet; a round trip on
    // the game's own connection, which the swap went through, makes sure it has.
    if (Display* display = glXGetCurrentDisplay())
    {
        XSync(display, False);
    }
    ++frames_;
    std::fprintf(file_,
                 "frame %ld requests %ld %s strokes %d backswing %.9g heading %.9g ball %.9g %.9g "
                 "%.9g %s%s\n",
                 frames_, requests_, stateName(status.state), status.strokes,
                 static_cast<double>(status.backswing), static_cast<double>(status.launchHeading),
                 static_cast<double>(status.ball.x), static_cast<double>(status.ball.y),
                 static_cast<double>(status.ball.z), status.outOfBounds ? "out" : "in",
                 cardShown ? " card" : "");
    std::fflush(file_);
}
