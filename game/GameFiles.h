// GameFiles: config.txt and level.txt, read and checked together before a game is built.
#pragma once

#include "game/GameConfig.h"
#include "game/Level.h"

/// Everything a game is built from, apart from the images.
struct GameFiles
{
    GameConfig config;
    Level level;
};

/// Reads config.txt, then level.txt, from the working directory. Throws DataError for a
/// missing or unusable config.txt or an unreadable or malformed level.txt; a missing level.txt
/// is an empty course with a warning. The level's warnings include one for a course that
/// reaches where floats are coarser than config.txt's contact tolerance.
GameFiles readGameFiles();
