// ConfigWriter: config.txt's 25 numbers as text, laid out as the bundled hole's file is.
#pragma once

#include "game/ConfigNumber.h"
#include "game/GameConfig.h"

#include <array>
#include <string>

/// Writes the numbers of a config.txt, each the shortest decimal that reads back as exactly
/// its float (0.8, not 0.800000012), in the bundled hole's lines: physics, view, eye, ball
/// radius, ball start, cup, club and sky.
class ConfigWriter
{
public:
    static std::string text(const GameConfig& config);
    static std::string text(const std::array<float, ConfigNumber::kCount>& numbers);
    /// One number as text() writes it.
    static std::string number(float value);
};
