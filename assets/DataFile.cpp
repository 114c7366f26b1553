// DataFile: one of the course's files, opened only once it is known to be a plain file.
#include "assets/DataFile.h"

#include "diagnostics/ShownBytes.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const char* kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
    {
        return "a FIFO";
    }
    if (S_ISDIR(mode))
    {
        return "a directory";
    }
    if (S_ISCHR(mode))
    {
        return "a character device";
    }
    if (S_ISBLK(mode))
    {
        return "a block device";
    }
    if (S_ISSOCK(mode))
    {
        return "a socket";
    }
    return "an unknown kind of file";
}

std::string notRegular(mode_t mode)
{
    return std::string("is not a regular file (") + kindOf(mode) + ")";
}

/// Where a link points, as a one-line message can show it: at most 64 bytes, then an
/// ellipsis, and bytes other than printable ASCII as escapes such as \x1b.
std::string linkTarget(const std::string& name)
{
    char target[256];
    const ssize_t length = ::readlink(name.c_str(), target, sizeof target);
    return shownBytes(std::string_view(target, length > 0 ? static_cast<size_t>(length) : 0), 64);
}

/// Reads a file descriptor in blocks, for the binary readers; seeking goes to the file.
class DescriptorBuffer : public std::streambuf
{
public:
    explicit DescriptorBuffer(int descriptor)
        : descriptor_(descriptor)
    {
        setg(block_, block_, block_);
    }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
        {
            return traits_type::to_int_type(*gptr());
        }
        ssize_t got = 0;
        do
        {
            got = ::read(descriptor_, block_, sizeof block_);
        } while (got < 0 && errno == EINTR);
        if (got <= 0)
        {
            return traits_type::eof();
        }
        setg(block_, block_, block_ + got);
        return traits_type::to_int_type(*gptr());
    }

    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode) override
    {
        int whence = SEEK_SET;
        if (direction == std::ios_base::cur)
        {
            // The file is ahead of the reader by what the block still holds.
            offset -= egptr() - gptr();
            whence = SEEK_CUR;
        }
        else if (direction == std::ios_base::end)
        {
            whence = SEEK_END;
        }
        const off_t at = ::lseek(descriptor_, static_cast<off_t>(offset), whence);
        setg(block_, block_, block_);
        return at < 0 ? pos_type(off_type(-1)) : pos_type(static_cast<off_type>(at));
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }

private:
    int descriptor_;
    char block_[1 << 16];
};

} // namespace

std::string fileTooLargeProblem(std::uint64_t size, std::uint64_t limit)
{
    return "the file is too large (" + std::to_string(size) + " bytes, at most " +
           std::to_string(limit) + ")";
}

std::string fileTooLargeProblem(std::uint64_t limit)
{
    return "the file is too large (more than " + std::to_string(limit) + " bytes)";
}

DataFile::DataFile(const std::string& name)
{
    // Asked of the name first: opening a FIFO blocks until a writer comes, and opening a
    // device may do whatever the device does when opened.
    struct stat status;
    int looks = 0;
    while (::stat(name.c_str(), &status) != 0)
    {
        const int reason = errno;
        struct stat link;
        if (reason == ENOENT && ::lstat(name.c_str(), &link) == 0)
        {
            // Not a link: a file renamed into place between the two looks, as another game
            // writing its scores does. Look again, once.
            if (S_ISLNK(link.st_mode))
            {
                problem_ = "cannot open: the link points to \"" + linkTarget(name) +
                           "\", which does not exist";
                return;
            }
            if (++looks == 1)
            {
                continue;
            }
        }
        missing_ = reason == ENOENT;
        problem_ = std::string("cannot open: ") + std::strerror(reason);
        return;
    }
    if (!S_ISREG(status.st_mode))
    {
        problem_ = notRegular(status.st_mode);
        return;
    }
    // Non-blocking and checked again once open, in case the name changed in between.
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
    {
        problem_ = std::string("cannot open: ") + std::strerror(errno);
        return;
    }
    if (::fstat(descriptor, &status) != 0)
    {
        // Said before the close, which may set errno again.
        problem_ = std::string("cannot read: ") + std::strerror(errno);
        ::close(descriptor);
        return;
    }
    if (!S_ISREG(status.st_mode))
    {
        problem_ = notRegular(status.st_mode);
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
    size_ = static_cast<std::uint64_t>(status.st_size);
}

DataFile::~DataFile()
{
    // The stream and its buffer go after the close; neither reads nor closes on the way out.
    if (descriptor_ >= 0)
    {
        ::close(descriptor_);
    }
}

bool DataFile::readAll(std::string& text, std::uint64_t limit)
{
    try
    {
        return readWithin(text, limit);
    }
    catch (const std::bad_alloc&)
    {
        text.clear();
        text.shrink_to_fit();
        problem_ = "not enough memory to read the file (" + std::to_string(size_) + " bytes)";
        return false;
    }
}

bool DataFile::readWithin(std::string& text, std::uint64_t limit)
{
    assert(isOpen());
    if (size_ > limit)
    {
        problem_ = fileTooLargeProblem(size_, limit);
        return false;
    }
    // One byte beyond the size seen at the open tells whether the file has grown since.
    text.assign(static_cast<size_t>(size_) + 1, '\0');
    size_t filled = 0;
    while (true)
    {
        if (filled == text.size())
        {
            if (filled > limit)
            {
                problem_ = fileTooLargeProblem(limit);
                return false;
            }
            text.resize(static_cast<size_t>(std::min<std::uint64_t>(limit + 1, filled * 2)));
        }
        const ssize_t got = ::read(descriptor_, text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got < 0)
        {
            problem_ = std::string("cannot read: ") + std::strerror(errno);
            return false;
        }
        if (got == 0)
        {
            break;
        }
        filled += static_cast<size_t>(got);
    }
    text.resize(filled);
    return true;
}

std::istream& DataFile::stream()
{
    assert(isOpen());
    if (!stream_)
    {
        buffer_ = std::make_unique<DescriptorBuffer>(descriptor_);
        stream_ = std::make_unique<std::istream>(buffer_.get());
    }
    return *stream_;
}

std::string pathInFolder(const std::string& folder, const std::string& name)
{
    if (folder == ".")
    {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}
