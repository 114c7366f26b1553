// OutputFile: a file a tool writes, which replaces what was there only once it is whole.
#include "assets/OutputFile.h"

#include "diagnostics/ShownBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Puts each output in a hidden temporary file in the target's own folder and renames it over the
// target last. The constructor decides whether the name may be written; a refusal leaves stream_
// null and problem_ set. The caller then writes to stream() and calls commit(), which runs
// finish() first if it has not run yet. temporary_ tells the steps apart: while it is set there is
// a file to rename or remove, and for a device it stays empty. writeTogether finishes a whole set
// before it commits the first file.
constexpr const char* kCourseDataFiles[] = {"config.txt", "level.txt", "par.txt", "course.txt",
                                            "ball.bmp",   "club.bmp",  "sky.bmp", "grass.bmp"};

std::string baseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
    {
        return ".";
    }
    // A slash at index 0 means the root folder, where substr would give an empty string:
    // "/level.txt" gives "/", "out/level.txt" gives "out".
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    // Inode numbers are unique only within one device, so both must match. This recognises a file
    // under another spelling of its path or through a hard link.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/// The mode a new file gets from open(2): read and write for all, less the umask.
mode_t newFileMode()
{
    // The mask can be read only by setting it, so it is replaced by 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022 this gives 0644.
    return 0666 & ~mask;
}

} // namespace

bool isCourseDataFile(const std::string& path)
{
    const std::string name = baseName(path);
    return std::find(std::begin(kCourseDataFiles), std::end(kCourseDataFiles), name) !=
           std::end(kCourseDataFiles);
}

OutputFile::OutputFile(std::string path, bool force, const std::vector<std::string>& inputs)
    : path_(std::move(path))
{
    // The name as given, escaped but whole: it starts the message rather than being quoted.
    const std::string shown = shownBytes(path_, path_.size());
    struct stat link
    {
    };
    struct stat target
    {
    };
    // lstat looks at the name itself and stat at what it leads to, so a link whose target cannot
    // be reached has `exists` true and `named` false.
    const bool exists = ::lstat(path_.c_str(), &link) == 0;
    const bool named = exists && ::stat(path_.c_str(), &target) == 0;
    if (exists && S_ISLNK(link.st_mode) &&
        (!named || S_ISREG(target.st_mode) || S_ISDIR(target.st_mode)))
    {
        problem_ = shown + ": is a symbolic link; nothing is written through a link, so name the "
                           "file itself or remove the link";
        return;
    }
    if (named && S_ISDIR(target.st_mode))
    {
        problem_ = shown + ": is a folder";
        return;
    }
    // A device or a FIFO: there is no file to keep, and it cannot be renamed over.
    if (named && !S_ISREG(target.st_mode))
    {
        // temporary_ stays empty on this path, so finish() skips fsync, commit() skips the rename
        // and the destructor removes nothing.
        stream_ = std::fopen(path_.c_str(), "wb");
        if (!stream_)
        {
            fail("cannot open for writing", errno);
        }
        return;
    }
    if (named && !force)
    {
        for (const std::string& input : inputs)
        {
            struct stat read
            {
            };
            // An input that cannot be examined is passed over, since it cannot be shown to be the
            // target.
            if (::stat(input.c_str(), &read) == 0 && sameFile(read, target))
            {
                problem_ = shown + ": is read by this run; give --force to replace it";
                return;
            }
        }
        if (isCourseDataFile(path_))
        {
            problem_ = shown + ": is a course data file; give --force to replace it";
            return;
        }
    }
    // Being in the same folder keeps the rename within one file system, as rename requires.
    // "out/level.txt" gives "out/.level.txt.XXXXXX", and mkstemp replaces the X's in place.
    std::string pattern = folderOf(path_) + "/." + baseName(path_) + ".XXXXXX";
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
    {
        fail("cannot open for writing", errno);
        return;
    }
    // Recorded as soon as the file exists, so that the destructor removes it even if fdopen fails
    // below.
    temporary_ = pattern;
    // The file keeps its permissions; a new one gets those any new file would.
    ::fchmod(descriptor, named ? target.st_mode & 07777 : newFileMode());
    // On success the stream owns the descriptor and fclose closes it; only after a failure must it
    // be closed here.
    stream_ = ::fdopen(descriptor, "wb");
    if (!stream_)
    {
        fail("cannot open for writing", errno);
        ::close(descriptor);
    }
}

OutputFile::~OutputFile()
{
    // Still set only when finish() never got to close the stream, as when a run is abandoned.
    if (stream_)
    {
        std::fclose(stream_);
    }
    if (!temporary_.empty())
    {
        ::unlink(temporary_.c_str());
    }
}

void OutputFile::fail(const std::string& what, int error)
{
    problem_ = shownBytes(path_, path_.size()) + ": " + what + ": " + std::strerror(error);
}

bool OutputFile::finish()
{
    // A repeated call reports the first outcome, which lets commit() follow an explicit finish().
    if (finished_)
    {
        return problem_.empty();
    }
    if (!stream_)
    {
        return false;
    }
    finished_ = true;
    std::FILE* stream = stream_;
    // Cleared before closing, so the destructor cannot close the stream a second time.
    stream_ = nullptr;
    // The first failure names the cause.
    int error = 0;
    // fflush hands the buffered bytes to the kernel and fsync then forces them to disk, so both
    // must come before the rename in commit().
    if (std::fflush(stream) != 0)
    {
        error = errno;
    }
    else if (std::ferror(stream))
    {
        // An earlier write failed; nothing since has failed to overwrite its reason.
        error = errno != 0 ? errno : EIO;
    }
    else if (!temporary_.empty() && ::fsync(::fileno(stream)) != 0)
    {
        error = errno;
    }
    // The stream is closed even after a failure, but its error counts only when nothing failed
    // earlier.
    if (std::fclose(stream) != 0 && error == 0)
    {
        error = errno;
    }
    if (error != 0)
    {
        fail("cannot write", error);
        return false;
    }
    return true;
}

bool OutputFile::commit()
{
    if (!finish())
    {
        return false;
    }
    // When the rename fails, temporary_ keeps its name and the destructor deletes the file.
    if (!temporary_.empty() && std::rename(temporary_.c_str(), path_.c_str()) != 0)
    {
        fail("cannot write", errno);
        return false;
    }
    temporary_.clear();
    return true;
}

bool writeTogether(const std::vector<OutputBytes>& files, bool force, std::string& problem)
{
    std::vector<std::string> held;
    for (const OutputBytes& file : files)
    {
        struct stat existing
        {
        };
        // lstat also counts a link to nothing as existing.
        if (isCourseDataFile(file.path) && ::lstat(file.path.c_str(), &existing) == 0)
        {
            held.push_back(baseName(file.path));
        }
    }
    if (!held.empty() && !force)
    {
        std::string names;
        for (size_t index = 0; index < held.size(); ++index)
        {
            // Three names come out as "a, b and c", two as "a and b".
            names += (index == 0 ? "" : index + 1 == held.size() ? " and " : ", ") + held[index];
        }
        // front() is valid here because a non-empty `held` means `files` is not empty.
        const std::string folder = folderOf(files.front().path);
        problem = shownBytes(folder, folder.size()) + " already holds " + names +
                  "; give --force to replace " + (held.size() == 1 ? "it" : "them");
        return false;
    }
    std::vector<std::unique_ptr<OutputFile>> outputs;
    for (const OutputBytes& file : files)
    {
        // Course data files were checked above for the whole set, so force is passed; links and
        // folders are still refused.
        outputs.push_back(std::make_unique<OutputFile>(file.path, true));
        OutputFile& output = *outputs.back();
        if (output.isOpen())
        {
            std::fwrite(file.bytes.data(), 1, file.bytes.size(), output.stream());
        }
        // Also catches a file that never opened, whose problem the constructor set, and a short
        // fwrite, through the stream's error flag. Returning destroys `outputs`, which removes the
        // temporary files before any name has changed.
        if (!output.finish())
        {
            problem = output.problem();
            return false;
        }
    }
    // Only renames are left, which a full disk does not stop.
    for (const std::unique_ptr<OutputFile>& output : outputs)
    {
        if (!output->commit())
        {
            problem = output->problem();
            return false;
        }
    }
    return true;
}

bool finishStandardOutput(std::string& problem)
{
    if (std::fflush(stdout) != 0)
    {
        problem = std::string("standard output: cannot write: ") + std::strerror(errno);
        return false;
    }
    // A write that failed earlier, its reason long overwritten.
    if (std::ferror(stdout))
    {
        problem = "standard output: cannot write all of it";
        return false;
    }
    return true;
}
