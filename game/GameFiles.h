// GameFiles: config.txt, level.txt and par.txt, read and checked together before a game is built.
#pragma once

#include "game/GameConfig.h"
#include "game/Level.h"

#include <optional>
#include <string>

/// Everything a game is built from: the hole's numbers and course, and where its images are.
struct GameFiles
{
    GameConfig config;
    Level level;
    /// The strokes the hole should take; none when par.txt is missing or cannot be used.
    std::optional<int> par;
    /// Why par.txt cannot be used, such as "par.txt:1: \"3.5\" is not a whole number; ...";
    /// empty when it can or is missing. Only the game says it, as it starts.
    std::string parProblem;
    /// The images' paths as the game opens and names them.
    std::string ballImage = "ball.bmp";
    std::string clubImage = "club.bmp";
    std::string skyImage = "sky.bmp";
    std::string grassImage = "grass.bmp";
    /// Where they were read from, so a restart reads the same hole again.
    std::string folder = ".";
    std::string imageFolder;
};

/// Reads config.txt, then level.txt, then par.txt, from `folder`, and names the images there;
/// an image the folder does not hold at all is taken from `imageFolder` instead, when one is
/// given (so the holes of a course share one set). Messages name the files by their path, or by
/// their name alone for ".". Throws DataError for a missing or unusable config.txt or an
/// unreadable or malformed level.txt; a missing level.txt is an empty course with a warning.
/// The level's warnings include one for a course that reaches where floats are coarser than
/// config.txt's contact tolerance. A bad par.txt throws nothing: the hole plays the same
/// without a par.
GameFiles readGameFiles(const std::string& folder = ".", const std::string& imageFolder = "");
