// Scorecard: the strokes each player took on each hole of a round, with totals against par.
#pragma once

#include <optional>
#include <string>
#include <vector>

/// A round's card: holes in play order, players in turn order. A hole counts for a player
/// once recorded.
class Scorecard
{
public:
    Scorecard() = default;
    Scorecard(std::vector<int> pars, std::vector<std::string> players);

    int holeCount() const { return static_cast<int>(pars_.size()); }
    int playerCount() const { return static_cast<int>(players_.size()); }
    int par(int hole) const { return pars_[static_cast<std::size_t>(hole)]; }
    const std::string& player(int index) const { return players_[static_cast<std::size_t>(index)]; }
    const std::vector<std::string>& players() const { return players_; }

    /// The player's score on the hole, counted from 0.
    void record(int hole, int player, int strokes);
    /// None while the player has not finished the hole.
    std::optional<int> strokes(int hole, int player) const;
    /// The strokes and the par of the holes from `first` to `last` (inclusive) the player has
    /// finished.
    int strokesOver(int player, int first, int last) const;
    int parOver(int player, int first, int last) const;
    /// Of every hole the player has finished.
    int total(int player) const { return strokesOver(player, 0, holeCount() - 1); }
    int parPlayed(int player) const { return parOver(player, 0, holeCount() - 1); }
    /// The par of the whole course.
    int coursePar() const;

    /// "+3", "E" or "-1": strokes over par as golfers write them.
    static std::string againstPar(int strokesOverPar);

private:
    std::vector<int> pars_;
    std::vector<std::string> players_;
    /// Hole by hole, each hole a row of players; 0 for not finished.
    std::vector<int> strokes_;
};
