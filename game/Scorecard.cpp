// Scorecard: the strokes each player took on each hole of a round, with totals against par.
#include "game/Scorecard.h"

#include <cassert>
#include <numeric>

// The table is sized from the members, not the moved-from parameters, so pars_ and players_ must
// stay declared before strokes_.
Scorecard::Scorecard(std::vector<int> pars, std::vector<std::string> players)
    : pars_(std::move(pars))
    , players_(std::move(players))
    , strokes_(pars_.size() * players_.size(), 0)
{
}

void Scorecard::record(int hole, int player, int strokes)
{
    assert(hole >= 0 && hole < holeCount() && player >= 0 && player < playerCount());
    assert(strokes > 0);
    // With 3 players, hole 2 and player 1 land at 2 * 3 + 1 = 7; recording the same pair again
    // replaces the score.
    strokes_[static_cast<std::size_t>(hole * playerCount() + player)] = strokes;
}

std::optional<int> Scorecard::strokes(int hole, int player) const
{
    const int value = strokes_[static_cast<std::size_t>(hole * playerCount() + player)];
    return value > 0 ? std::optional<int>(value) : std::nullopt;
}

int Scorecard::strokesOver(int player, int first, int last) const
{
    int sum = 0;
    // A `last` past the final hole is cut off here, but `first` must not be negative; an empty
    // range sums to 0.
    for (int hole = first; hole <= last && hole < holeCount(); ++hole)
    {
        sum += strokes(hole, player).value_or(0);
    }
    return sum;
}

int Scorecard::parOver(int player, int first, int last) const
{
    int sum = 0;
    for (int hole = first; hole <= last && hole < holeCount(); ++hole)
    {
        // Unfinished holes add no par, so the sum matches strokesOver: pars 3, 4, 5 with two holes
        // finished give 7.
        sum += strokes(hole, player) ? par(hole) : 0;
    }
    return sum;
}

int Scorecard::coursePar() const
{
    return std::accumulate(pars_.begin(), pars_.end(), 0);
}

std::string Scorecard::againstPar(int strokesOverPar)
{
    if (strokesOverPar == 0)
    {
        return "E";
    }
    // A piece at a time: GCC 12 warns of an overlap, wrongly, in "literal" + std::string&&.
    std::string shown = strokesOverPar > 0 ? "+" : "";
    // to_string supplies the minus sign itself.
    shown += std::to_string(strokesOverPar);
    return shown;
}
