// The process-wide accessors through which the game's objects reach one another.
#include "game/Current.h"

#include "course/TriangleShape.h"
#include "game/Game.h"
#include "game/Host.h"

#include <cassert>
#include <memory>

namespace
{

// Never destroyed: the process ends without tearing the game down, since its GL context and
// its host may be gone by then.
std::unique_ptr<Game>& game = *new std::unique_ptr<Game>();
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
        game = std::make_unique<Game>(files);
    }
    return *game;
}

void restartGame()
{
    // The files are read and checked first, so a bad edit leaves the running game alone.
    restartGame(game ? readGameFiles(game->folder(), game->imageFolder()) : readGameFiles());
}

void restartGame(const GameFiles& files)
{
    if (game)
    {
        game->endRound();
    }
    // The old game and what it published go before the new one is built, so nothing of the
    // new game can reach an object of the old one.
    discardGame();
    game = std::make_unique<Game>(files);
}

void reloadGame()
{
    const GameFiles files = readGameFiles(currentGame().folder(), currentGame().imageFolder());
    const CameraOrbit orbit = currentGame().cameraOrbit();
    TriangleShape::reloadGrassImage();
    restartGame(files);
    currentGame().keepCameraOrbit(orbit);
}

void discardGame()
{
    // Forgotten first: while the game is torn down, an object reaching a sibling would find it
    // half destroyed; the accessors' asserts catch that instead.
    camera = nullptr;
    ball = nullptr;
    club = nullptr;
    sky = nullptr;
    game.reset();
}

bool hasCurrentGame()
{
    return game != nullptr;
}

Camera& currentCamera()
{
    assert(camera && "no game has published its camera, or that game is gone");
    return *camera;
}

Ball& currentBall()
{
    assert(ball && "no game has published its ball, or that game is gone");
    return *ball;
}

Club& currentClub()
{
    assert(club && "no game has published its club, or that game is gone");
    return *club;
}

Sky& currentSky()
{
    assert(sky && "no game has published its sky, or that game is gone");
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
