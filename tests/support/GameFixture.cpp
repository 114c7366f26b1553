// GameFixture: a test that builds games, with the game discarded however the test ends.
#include "tests/support/GameFixture.h"

#include "game/Current.h"
#include "game/Game.h"

GameFixture::GameFixture(const std::string& config, const std::string& level)
    : course(config, level)
{
}

GameFixture::~GameFixture()
{
    // Before the host and the folder go: the game may still reach the host on its way out.
    discardGame();
}

void GameFixture::swing(float backswing)
{
    Game& game = currentGame();
    game.pullBackClub(backswing);
    game.releaseClub();
    host.runSwing();
}
