// BestScores: the best rounds and holes of each player on each course, kept between runs.
#include "game/BestScores.h"

#include "assets/DataFile.h"
#include "diagnostics/Problems.h"
#include "diagnostics/ShownBytes.h"
#include "game/Course.h"
#include "game/Scorecard.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Keeps the fewest strokes per course, hole and player in a text file that several running games
// may share. The constructor loads it into records_ and copies that to shown_, which the lookups
// read, so a score recorded in mid-round shows up only after startRound. Both record calls end in
// write, which locks the folder, reads the file again, merges the lower scores and replaces the
// file by a rename. A file that fails to read or write clears usable_, and later writes then do
// nothing.
constexpr const char* kHeader = "brimlow-golf scores 1";
// Thousands of courses and players fit many times over.
constexpr std::uint64_t kMaxScoresBytes = 16u * 1024u * 1024u;
// This is 3564, so the four digits wholeNumber accepts are enough.
constexpr int kMaxStrokes = 99 * 36;

std::string courseKey(const Course& course)
{
    char hash[17];
    // Zero padding gives the 16 digits read insists on: a hash of 0x2a becomes "000000000000002a",
    // then a space and the name.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(course.hash));
    return std::string(hash) + " " + course.name;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // "scores.txt" gives ".", "/scores.txt" gives "/" and "/a/b/scores.txt" gives "/a/b".
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

/// mkdir -p, for the folders above the scores file.
bool makeFolders(const std::string& folder)
{
    // Starting at 1 skips the empty part before a leading slash: "/a/b" makes "/a", then "/a/b".
    // On failure errno is left for the caller's message.
    for (std::size_t at = 1; at <= folder.size(); ++at)
    {
        if (at == folder.size() || folder[at] == '/')
        {
            const std::string part = folder.substr(0, at);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            {
                return false;
            }
        }
    }
    return true;
}

/// A whole number from 1 to `largest` making up all of `word`, else 0.
int wholeNumber(const std::string& word, int largest)
{
    // At most four digits reach atoi, so it cannot overflow. Zero itself is no valid number here,
    // which frees it to mean failure.
    if (word.empty() || word.size() > 4 ||
        word.find_first_not_of("0123456789") != std::string::npos)
    {
        return 0;
    }
    const int value = std::atoi(word.c_str());
    return value <= largest ? value : 0;
}

bool isPrintable(const std::string& text)
{
    for (const char c : text)
    {
        if (c < ' ' || c > '~')
        {
            return false;
        }
    }
    return !text.empty();
}

/// "WORD rest": the first word and what follows its space.
std::pair<std::string, std::string> split(const std::string& line)
{
    // Only the first space divides, so a player's name at the end of a line may hold spaces: "72
    // Ann Lee" gives "72" and "Ann Lee".
    const std::size_t space = line.find(' ');
    if (space == std::string::npos)
    {
        return {line, ""};
    }
    return {line.substr(0, space), line.substr(space + 1)};
}

} // namespace

std::string BestScores::defaultPath()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A relative XDG_DATA_HOME is passed over in favour of HOME; with neither, the empty path
    // leaves the records unusable.
    if (data && data[0] == '/')
    {
        base = data;
    }
    else if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
    {
        base = std::string(home) + "/.local/share";
    }
    else
    {
        return "";
    }
    return base + "/brimlow-golf/scores.txt";
}

BestScores::BestScores(std::string path)
    : path_(std::move(path))
{
    usable_ = !path_.empty() && read(records_);
    shown_ = records_;
}

bool BestScores::read(Records& records)
{
    DataFile file(path_);
    // A missing file counts as no records yet, and the first write creates it.
    if (file.isMissing())
    {
        records.clear();
        return true;
    }
    std::string text;
    if (!file.isOpen() || !file.readAll(text, kMaxScoresBytes))
    {
        giveUp(path_ + ": " + file.problem());
        return false;
    }
    // Lines are gathered here first, so a bad line further down leaves the caller's records
    // untouched.
    Records read;
    std::string course;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size())
    {
        ++lineNumber;
        // Without a final line break find returns npos, which min cuts to the text's end; start
        // then passes the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::string place = path_ + ":" + std::to_string(lineNumber) + ": ";
        if (lineNumber == 1)
        {
            if (line != kHeader)
            {
                giveUp(place + "expected \"" + kHeader + "\", found \"" + shownBytes(line, 32) +
                       "\"");
                return false;
            }
            continue;
        }
        const auto [kind, rest] = split(line);
        bool good = false;
        if (kind == "course")
        {
            const auto [hash, name] = split(rest);
            good = hash.size() == 16 &&
                   hash.find_first_not_of("0123456789abcdef") == std::string::npos &&
                   isPrintable(name);
            course = rest;
        }
        else if ((kind == "hole" || kind == "round") && !course.empty())
        {
            auto [first, tail] = split(rest);
            int hole = 0;
            if (kind == "hole")
            {
                hole = wholeNumber(first, kMaxCourseHoles);
                // A hole line has one more number: "3 4 Ann" gives hole 3 first, and this second
                // split leaves "4" as strokes and "Ann" as tail.
                std::tie(first, tail) = split(tail);
            }
            const int strokes = wholeNumber(first, kMaxStrokes);
            good = (kind == "round" || hole > 0) && strokes > 0 && isPrintable(tail);
            if (good)
            {
                // Hole 0 stands for the whole round. If a key occurs twice, the later line wins.
                read[{course, {hole, tail}}] = strokes;
            }
        }
        if (!good)
        {
            giveUp(place + "\"" + shownBytes(line, 32) +
                   "\" is not a course line, or a hole or round line after one");
            return false;
        }
    }
    if (lineNumber == 0)
    {
        giveUp(path_ + ": is empty; expected \"" + kHeader + "\" first");
        return false;
    }
    records = std::move(read);
    return true;
}

void BestScores::giveUp(const std::string& problem)
{
    // The flag is cleared below, so a second failure is not reported again.
    if (usable_)
    {
        reportProblem(problem + "; it is left as it is, and the round plays on without records");
    }
    usable_ = false;
}

void BestScores::startRound()
{
    shown_ = records_;
}

std::optional<int> BestScores::bestHole(const Course& course, int hole,
                                        const std::string& player) const
{
    // Holes count from 0 in the game but from 1 in the records, where 0 is taken by the round.
    const auto found = shown_.find({courseKey(course), {hole + 1, player}});
    return found == shown_.end() ? std::nullopt : std::optional<int>(found->second);
}

std::optional<int> BestScores::bestRound(const Course& course, const std::string& player) const
{
    const auto found = shown_.find({courseKey(course), {0, player}});
    return found == shown_.end() ? std::nullopt : std::optional<int>(found->second);
}

void BestScores::recordHole(const Course& course, int hole, const std::string& player, int strokes)
{
    write(courseKey(course), hole + 1, player, strokes, nullptr);
}

void BestScores::recordRound(const Course& course, const Scorecard& card)
{
    // Collecting the whole card first lets one lock and one file replacement serve all its
    // players.
    std::map<std::string, int> rounds;
    for (int player = 0; player < card.playerCount(); ++player)
    {
        rounds[card.player(player)] = card.total(player);
    }
    write(courseKey(course), 0, "", 0, &rounds);
}

void BestScores::write(const std::string& key, int hole, const std::string& player, int strokes,
                       const std::map<std::string, int>* rounds)
{
    // With `rounds` set, its totals are stored as hole 0 and the hole, player and strokes
    // arguments go unused.
    if (!usable_)
    {
        return;
    }
    const std::string folder = folderOf(path_);
    if (!makeFolders(folder))
    {
        giveUp(folder + ": cannot make the folder: " + std::strerror(errno));
        return;
    }
    const int folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The lock is on the folder, since the file itself is replaced by every write.
    if (folderDescriptor < 0 || flock(folderDescriptor, LOCK_EX) != 0)
    {
        giveUp(folder + ": cannot lock the folder: " + std::strerror(errno));
        if (folderDescriptor >= 0)
        {
            close(folderDescriptor);
        }
        return;
    }
    // What another game wrote since is kept; only a better score replaces a record.
    Records merged;
    // A failed read has already reported itself through giveUp; control still falls to the unlock
    // at the end.
    if (read(merged))
    {
        const auto keep = [&](int which, const std::string& name, int score) {
            // insert leaves an existing record alone and returns its place: with 5 stored, a 4
            // replaces it, while a 5 or 6 changes nothing.
            const auto [at, added] = merged.insert({{key, {which, name}}, score});
            if (!added && score < at->second)
            {
                at->second = score;
            }
        };
        if (rounds)
        {
            for (const auto& [name, total] : *rounds)
            {
                keep(0, name, total);
            }
        }
        else
        {
            keep(hole, player, strokes);
        }
        std::string text = std::string(kHeader) + "\n";
        std::string course;
        for (const auto& [where, score] : merged)
        {
            // A course line is due whenever the key changes, since read assigns hole and round
            // lines to the latest course line.
            if (where.first != course)
            {
                course = where.first;
                text += "course " + course + "\n";
            }
            const int which = where.second.first;
            text += which == 0 ? "round " + std::to_string(score) + " " + where.second.second + "\n"
                               : "hole " + std::to_string(which) + " " + std::to_string(score) +
                                     " " + where.second.second + "\n";
        }
        // Being in the same folder lets rename swap the file in one step, so readers see the old
        // or the new one whole. The process id keeps two games' temporary files apart.
        const std::string temporary = path_ + ".tmp." + std::to_string(getpid());
        const int out =
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
        int failure = out < 0 ? errno : 0;
        std::size_t done = 0;
        while (failure == 0 && done < text.size())
        {
            // A write may take only part of the text, so the loop resumes at `done`; an
            // interrupted call adds nothing and is tried again.
            const ssize_t wrote = ::write(out, text.data() + done, text.size() - done);
            if (wrote < 0 && errno != EINTR)
            {
                failure = errno;
            }
            done += wrote > 0 ? static_cast<std::size_t>(wrote) : 0;
        }
        // The data must reach the disk before the rename, or a crash could leave the real name on
        // an incomplete file.
        if (failure == 0 && fsync(out) != 0)
        {
            failure = errno;
        }
        // close can still report a write error, but an earlier failure keeps its place in the
        // message.
        if (out >= 0 && close(out) != 0 && failure == 0)
        {
            failure = errno;
        }
        if (failure == 0 && rename(temporary.c_str(), path_.c_str()) != 0)
        {
            failure = errno;
        }
        if (failure == 0)
        {
            // Syncing the folder makes the rename itself last through a crash. shown_ stays as it
            // was until the next startRound.
            fsync(folderDescriptor);
            records_ = std::move(merged);
        }
        else
        {
            // The error was saved in `failure`, so unlink changing errno does not alter the
            // message.
            unlink(temporary.c_str());
            giveUp(path_ + ": cannot write the records: " + std::strerror(failure));
        }
    }
    flock(folderDescriptor, LOCK_UN);
    close(folderDescriptor);
}
