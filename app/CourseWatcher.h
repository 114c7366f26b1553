// CourseWatcher: notices when the hole's files change on disk, so the game can start it again.
#pragma once

#include <chrono>
#include <optional>
#include <string>

/// Watches a hole's folder through inotify for config.txt, level.txt, par.txt and the
/// four images being written, replaced, renamed in or removed. A burst of such events, as a
/// modeller's export or an editor's save makes, is one change, due once no event has come for
/// kSettle; a file still being written when it was read is read again once it settles.
class CourseWatcher
{
public:
    using Clock = std::chrono::steady_clock;
    /// How long the files must stay untouched before a change is due.
    static constexpr std::chrono::milliseconds kSettle{200};
    /// Milliseconds between two looks at the events.
    static constexpr int kPollInterval = 50;

    /// Starts watching `folder`; when it cannot, watches nothing and `problem` says why.
    CourseWatcher(const std::string& folder, std::string& problem);
    ~CourseWatcher();
    CourseWatcher(const CourseWatcher&) = delete;
    CourseWatcher& operator=(const CourseWatcher&) = delete;

    /// Takes in the events that have come; true, once, when files of the hole changed and then
    /// have stayed untouched for kSettle up to `now`.
    bool changeSettled(Clock::time_point now);

    /// True for the names of the files a hole is read from.
    static bool isHoleFile(const char* name);

private:
    int descriptor_ = -1;
    /// The latest event about a file of the hole not yet acted on.
    std::optional<Clock::time_point> lastEvent_;
};
