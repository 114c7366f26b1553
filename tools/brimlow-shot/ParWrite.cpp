// ParWrite: --par --write, the par found put into par.txt in place of what was there.
#include "tools/brimlow-shot/ParWrite.h"

#include "diagnostics/DataError.h"
#include "game/ParFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Replaces the par by way of a temporary file: the existing entry is inspected first, then the new
// text is written, given its mode and flushed, and only then renamed into place. The inspection
// settles the mode to carry over and the words that end the success message. Until the rename
// succeeds, a failure leaves the old entry untouched.
constexpr const char* kParFile = "par.txt";

/// Writes all of `text` to `descriptor`; false, with errno set, when it cannot.
bool writeAll(int descriptor, const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        // A write may take only part of the text, so each pass goes on from the bytes already
        // done.
        const ssize_t wrote = write(descriptor, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
        {
            continue;
        }
        if (wrote <= 0)
        {
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

} // namespace

bool writeParFile(int par, std::string& said)
{
    const std::string file = kParFile;
    struct stat status;
    std::string before = " (there was none)";
    mode_t mode = 0644;
    // lstat looks at the entry itself; stat would follow a link and hide it from the next test.
    if (lstat(kParFile, &status) == 0)
    {
        // Through a link the write would land wherever it points; over it, the link is lost.
        if (S_ISLNK(status.st_mode))
        {
            said = file + ": not written: it is a symbolic link; write " + std::to_string(par) +
                   " into the file it points to yourself";
            return false;
        }
        if (!S_ISREG(status.st_mode))
        {
            said = file + ": not written: it is not a regular file";
            return false;
        }
        // Keeps the permission and set-id bits and drops the file type, for fchmod below.
        mode = status.st_mode & 07777;
        try
        {
            const std::optional<int> old = readParFile(kParFile);
            if (old == par)
            {
                said = file + ": " + std::to_string(par) + " already; left as it is";
                return true;
            }
            before = " over " + std::to_string(*old);
        }
        catch (const DataError& error)
        {
            before = std::string(" over a par that could not be used (") + error.what() + ")";
        }
    }
    else if (errno != ENOENT)
    {
        said = file + ": not written: " + std::strerror(errno);
        return false;
    }

    std::string temporary = file + ".XXXXXX";
    // In the same directory, so the rename stays within one file system and replaces the entry in
    // one step.
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
    {
        said = file + ": not written: cannot make a file beside it: " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private to its owner, hence fchmod; fsync puts the contents on disk
    // before the name points at them.
    const bool written = writeAll(descriptor, std::to_string(par) + "\n") &&
                         fchmod(descriptor, mode) == 0 && fsync(descriptor) == 0;
    // Saved at once, because close may overwrite errno.
    const int writeError = errno;
    // close comes first so that the descriptor is released even when writing failed.
    if (close(descriptor) != 0 || !written || rename(temporary.c_str(), kParFile) != 0)
    {
        const int error = written ? errno : writeError;
        unlink(temporary.c_str());
        said = file + ": not written: " + std::strerror(error);
        return false;
    }
    said = file + ": wrote " + std::to_string(par) + before;
    return true;
}
