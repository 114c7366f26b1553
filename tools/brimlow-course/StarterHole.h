// StarterHole: a small playable hole for a designer to start from, as `brimlow-course new`
// writes it.
#pragma once

#include "game/Level.h"

#include <string>

/// A flat hole inside low walls: a tee box, a fairway, a green with the cup's opening cut and
/// a flag in the cup, and ground beyond the walls; with the config.txt that fits it and its par.
struct StarterHole
{
    Level level;
    /// config.txt's text.
    std::string config;
    int par = 0;

    static StarterHole make();
};
