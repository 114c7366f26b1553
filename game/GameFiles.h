// GameFiles: config.txt, level.txt and par.txt, read and checked together before a game is built.
#pragma once

#include "game/GameConfig.h"
#include "game/Level.h"

#include <optional>
#include <string>

/// Everything a game is built from, apart from the images.
struct GameFiles
{
    GameConfig config;
    Level level;
    /// The strokes the hole should take; none when par.txt is missing or cannot be used.
    std::optional<int> par;
    /// Why par.txt cannot be used, such as "par.txt:1: \"3.5\" is not a whole number; ...";
    /// empty when it can or is missing. Only the game says it, as it starts.
    std::string parProblem;
};

/// Reads config.txt, then level.txt, then par.txt, from the working directory. Throws
/// DataError for a missing or unusable config.txt or an unreadable or malformed level.txt; a
/// missing level.txt is an empty course with a warning. The level's warnings include one for a
/// course that reaches where floats are coarser than config.txt's contact tolerance. A bad
/// par.txt throws nothing: the hole plays the same without a par.
GameFiles readGameFiles();
