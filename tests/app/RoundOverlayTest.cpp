// Tests of the card's rows: strokes, nines, totals against par and the records beside them.
#include "app/RoundOverlay.h"

#include "game/BestScores.h"
#include "game/Course.h"
#include "game/Scorecard.h"
#include "tests/support/TestCourse.h"

#include <gtest/gtest.h>

namespace
{

using Rows = std::vector<std::vector<std::string>>;

// Holes and players count from 0 in record() but holes from 1 on the card. Bob has played only the
// first hole, so his 3 is set against that hole's par of 3 and reads "E", not against the full 7.
TEST(CardRows, ShowsEachHoleThenTheTotalsAgainstPar)
{
    Scorecard card({3, 4}, {"Ann", "Bob"});
    card.record(0, 0, 5);
    card.record(0, 1, 3);
    card.record(1, 0, 3);
    const Rows expected = {
        {"Hole", "Par", "Ann", "Bob"}, {"1", "3", "5", "3"},      {"2", "4", "3", ""},
        {"Total", "7", "8", "3"},      {"To par", "", "+1", "E"},
    };
    EXPECT_EQ(cardRows(card, Course(), nullptr), expected);
}

TEST(CardRows, SumsEachNineWhenThereAreMoreThanNine)
{
    // Eleven holes of par 3; one player who took 4 on each of the first ten.
    Scorecard card(std::vector<int>(11, 3), {"Ann"});
    // Stops before index 10, leaving the eleventh hole without a score.
    for (int hole = 0; hole < 10; ++hole)
    {
        card.record(hole, 0, 4);
    }
    const Rows rows = cardRows(card, Course(), nullptr);
    // The header, eleven holes, two sums of nines, then the total and the line against par. The
    // first sum follows hole 9, at index 10, which moves holes 10 and 11 to rows 11 and 12.
    ASSERT_EQ(rows.size(), 1u + 11u + 2u + 2u);
    EXPECT_EQ(rows[10], (std::vector<std::string>{"1-9", "27", "36"}));
    EXPECT_EQ(rows[13], (std::vector<std::string>{"10-11", "6", "4"}));
    EXPECT_EQ(rows[14], (std::vector<std::string>{"Total", "33", "40"}));
    // 40 strokes against the par of the ten holes played, 30, though the par column adds up all
    // eleven to 33.
    EXPECT_EQ(rows[15], (std::vector<std::string>{"To par", "", "+10"}));
}

TEST(CardRows, ShowTheRecordsBesideThisRound)
{
    TestCourse folder;
    // Two courses with the same name and different hashes, so only the hash can keep Bob's 1 off
    // the card.
    folder.write("scores.txt", "brimlow-golf scores 1\n"
                               "course 00000000000000ff Greens\n"
                               "round 6 Ann\n"
                               "hole 1 4 Ann\n"
                               "hole 2 3 Ann\n"
                               "course 00000000000000fe Greens\n"
                               "hole 1 1 Bob\n");
    const BestScores best(folder.folder() + "/scores.txt");
    Course greens;
    greens.name = "Greens";
    // Matches the first course line in the file, whose hash is written in hexadecimal.
    greens.hash = 0xff;
    Scorecard card({3, 4}, {"Ann", "Bob"});
    card.record(0, 0, 5);
    // Bob's record is on another version of the course.
    const Rows expected = {
        {"Hole", "Par", "Ann", "Bob"}, {"1", "3", "5 (4)", ""},  {"2", "4", "(3)", ""},
        {"Total", "7", "5", ""},       {"To par", "", "+2", ""}, {"Best", "", "6", ""},
    };
    // A record stands in brackets after the strokes, or alone where the hole is unplayed, and does
    // not count towards the total: Ann has 5, which is 2 over the par of hole 1. The best round of
    // 6 gets a row of its own.
    EXPECT_EQ(cardRows(card, greens, &best), expected);
}

// Level par is a letter, and scores above par carry an explicit plus sign.
TEST(CardRows, AgainstParReadsAsGolfersWriteIt)
{
    EXPECT_EQ(Scorecard::againstPar(3), "+3");
    EXPECT_EQ(Scorecard::againstPar(0), "E");
    EXPECT_EQ(Scorecard::againstPar(-1), "-1");
}

} // namespace
