// The process-wide accessors through which the game's objects reach one another.
#include "game/Current.h"

#include "game/Game.h"
#include "game/Host.h"

#include <cassert>

namespace
{

Game* game = nullptr;
Camera* camera = nullptr;
Ball* ball = nullptr;
Club* club = nullptr;
Sky* sky = nullptr;
Host droppingHost;
Host* host = &droppingHost;

} // namespace

Game& currentGame()
{
    if (!game)
    {
        const GameFiles files = readGameFiles();
        game = new Game(files);
    }
    return *game;
}

void restartGame()
{
    // Both files are read and checked first, so a bad edit leaves the running game alone.
    const GameFiles files = readGameFiles();
    if (game)
    {
        game->endRound();
    }
    delete game;
    game = nullptr;
    game = new Game(files);
}

void discardGame()
{
    delete game;
    game = nullptr;
    camera = nullptr;
    ball = nullptr;
    club = nullptr;
    sky = nullptr;
}

bool hasCurrentGame()
{
    return game != nullptr;
}

Camera& currentCamera()
{
    assert(camera);
    return *camera;
}

Ball& currentBall()
{
    assert(ball);
    return *ball;
}

Club& currentClub()
{
    assert(club);
    return *club;
}

Sky& currentSky()
{
    assert(sky);
    return *sky;
}

void publishCamera(Camera* newCamera)
{
    camera = newCamera;
}

void publishBall(Ball* newBall)
{
    ball = newBall;
}

void publishClub(Club* newClub)
{
    club = newClub;
}

void publishSky(Sky* newSky)
{
    sky = newSky;
}

Host& currentHost()
{
    return *host;
}

void publishHost(Host* newHost)
{
    host = newHost ? newHost : &droppingHost;
}
