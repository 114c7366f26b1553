// RoundOverlay: what a round draws over each finished frame: the turn, and the card.
#pragma once

#include <string>
#include <vector>

struct PlayStatus;
struct RoundStatus;
class Scorecard;
class BestScores;
struct Course;

/// The card as rows of cells: a header (Hole, Par, each player), a row per hole with the
/// strokes and, in brackets, the player's best there before this round, a subtotal of each
/// nine when there are more than nine holes, the totals, each against par, and the best rounds
/// when `best` is not null.
std::vector<std::vector<std::string>> cardRows(const Scorecard& card, const Course& course,
                                               const BestScores* best);

/// Over the frame: the hole, its title and par, whose turn it is, the strokes on the hole and
/// the round against par; the power meter and aim line while aiming; a warning after a penalty;
/// the card once the turn is over. Leaves the GL state as it found it, as the assist overlay.
void drawRoundOverlay(const PlayStatus& play, const RoundStatus& round, const Scorecard& card,
                      const Course& course, const BestScores* best);
