// BestScores: the best rounds and holes of each player on each course, kept between runs.
#include "game/BestScores.h"

std::string BestScores::defaultPath()
{
    return "";
}

BestScores::BestScores(std::string) {}

void BestScores::recordHole(const Course&, int, const std::string&, int) {}

void BestScores::recordRound(const Course&, const Scorecard&) {}

std::optional<int> BestScores::bestHole(const Course&, int, const std::string&) const
{
    return std::nullopt;
}

std::optional<int> BestScores::bestRound(const Course&, const std::string&) const
{
    return std::nullopt;
}
