// CourseWatcher: notices when the hole's files change on disk, so the game can start it again.
#include "app/CourseWatcher.h"

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace
{

constexpr const char* kHoleFiles[] = {"config.txt", "level.txt", "par.txt",  "ball.bmp",
                                      "club.bmp",   "sky.bmp",   "grass.bmp"};

// Writes, the end of a write, a file saved by renaming another over it, made, removed, or with
// its mode changed.
constexpr uint32_t kChanges =
    IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB;

} // namespace

CourseWatcher::CourseWatcher(const std::string& folder, std::string& problem)
{
    descriptor_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor_ < 0)
    {
        problem = std::string("cannot watch the hole's files: ") + std::strerror(errno);
        return;
    }
    if (inotify_add_watch(descriptor_, folder.c_str(), kChanges) < 0)
    {
        problem = std::string("cannot watch the hole's folder: ") + std::strerror(errno);
        close(descriptor_);
        descriptor_ = -1;
    }
}

CourseWatcher::~CourseWatcher()
{
    if (descriptor_ >= 0)
    {
        close(descriptor_);
    }
}

bool CourseWatcher::isHoleFile(const char* name)
{
    for (const char* file : kHoleFiles)
    {
        if (std::strcmp(name, file) == 0)
        {
            return true;
        }
    }
    return false;
}

bool CourseWatcher::changeSettled(Clock::time_point now)
{
    if (descriptor_ < 0)
    {
        return false;
    }
    alignas(inotify_event) char buffer[4096];
    for (;;)
    {
        const ssize_t got = read(descriptor_, buffer, sizeof buffer);
        if (got <= 0)
        {
            break;
        }
        for (ssize_t at = 0; at < got;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events lost to a full queue may have been about the hole's files.
            if ((event->mask & IN_Q_OVERFLOW) != 0 || (event->len > 0 && isHoleFile(event->name)))
            {
                lastEvent_ = now;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (lastEvent_ && now - *lastEvent_ >= kSettle)
    {
        lastEvent_.reset();
        return true;
    }
    return false;
}
