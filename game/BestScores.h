// BestScores: the best rounds and holes of each player on each course, kept between runs.
#pragma once

#include <optional>
#include <string>

struct Course;
class Scorecard;

/// scores.txt: the best score of each player on each hole and round of each course.
class BestScores
{
public:
    /// $XDG_DATA_HOME/brimlow-golf/scores.txt, or ~/.local/share/brimlow-golf/scores.txt.
    static std::string defaultPath();
    explicit BestScores(std::string path);

    void recordHole(const Course& course, int hole, const std::string& player, int strokes);
    void recordRound(const Course& course, const Scorecard& card);
    std::optional<int> bestHole(const Course& course, int hole, const std::string& player) const;
    std::optional<int> bestRound(const Course& course, const std::string& player) const;
};
