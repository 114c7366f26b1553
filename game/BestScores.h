// BestScores: the best rounds and holes of each player on each course, kept between runs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

struct Course;
class Scorecard;

/// scores.txt: for each course (its name and the hash of its holes' files), the best score of
/// each player on each hole and the best round. A text file:
///
///     brimlow-golf scores 1
///     course 9f86d081884c7d65 Test Greens
///     hole 1 3 Ann
///     round 7 Ann
///
/// A record is written only at the end of a hole: under a lock on the folder, the file is read
/// again, merged with the record and replaced whole by a temporary file flushed and synced to
/// disk, so two games finishing at once both keep theirs and a crash leaves the old file or the
/// new one. A file that cannot be read or is damaged is reported once, left exactly as it is,
/// and the game goes on without records.
class BestScores
{
public:
    /// $XDG_DATA_HOME/brimlow-golf/scores.txt, XDG_DATA_HOME being ~/.local/share when unset
    /// or not absolute; empty when neither it nor HOME is set.
    static std::string defaultPath();
    /// Reads `path` (a missing file holds no records); an empty path keeps no records.
    explicit BestScores(std::string path);

    /// The player finished the hole (counted from 0) in `strokes`: kept if better.
    void recordHole(const Course& course, int hole, const std::string& player, int strokes);
    /// The round is over: each player's total is kept if better (with nothing else written).
    void recordRound(const Course& course, const Scorecard& card);
    /// A new round starts: what bestHole and bestRound show is taken from the records now.
    void startRound();
    /// The records as the current round began; none when there are none.
    std::optional<int> bestHole(const Course& course, int hole, const std::string& player) const;
    std::optional<int> bestRound(const Course& course, const std::string& player) const;
    /// False once the file was found unusable: nothing more is read or written.
    bool usable() const { return usable_; }

private:
    /// (course key, hole from 1 or 0 for the round, player) -> strokes.
    using Records = std::map<std::pair<std::string, std::pair<int, std::string>>, int>;

    bool read(Records& records);
    void write(const std::string& courseKey, int hole, const std::string& player, int strokes,
               const std::map<std::string, int>* rounds);
    void giveUp(const std::string& problem);

    std::string path_;
    bool usable_ = true;
    Records records_;
    Records shown_;
};
