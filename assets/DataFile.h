// DataFile: one of the course's files, opened only once it is known to be a plain file.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>

/// A data file opened for reading by its name. A FIFO, a device, a socket or a folder in its
/// place is refused without being read, so a reader can neither block on it nor read it for
/// ever; a link is followed to the file it names.
class DataFile
{
public:
    /// Opens `name`. When isOpen() is false, problem() says why and isMissing() whether the
    /// name simply does not exist.
    explicit DataFile(const std::string& name);
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    /// True only when nothing at all goes by the name; a link to nothing is not missing but
    /// broken.
    bool isMissing() const { return missing_; }
    /// Why the file could not be opened or read, such as "is not a regular file (a FIFO)" or
    /// "cannot open: Permission denied"; empty while nothing has gone wrong.
    const std::string& problem() const { return problem_; }

    /// Reads the whole file into `text`. False, with problem() set, when the file is larger
    /// than `limit` bytes (known before a byte is read), there is no memory for it, or a read
    /// fails.
    bool readAll(std::string& text, std::uint64_t limit);

    /// A seekable binary stream over the file, from its start; only for an open file.
    std::istream& stream();

private:
    bool readWithin(std::string& text, std::uint64_t limit);

    int descriptor_ = -1;
    bool missing_ = false;
    std::uint64_t size_ = 0;
    std::string problem_;
    std::unique_ptr<std::streambuf> buffer_;
    std::unique_ptr<std::istream> stream_;
};

/// "the file is too large (N bytes, at most LIMIT)", for every data file whose size is known
/// before it is read.
std::string fileTooLargeProblem(std::uint64_t size, std::uint64_t limit);
/// "the file is too large (more than LIMIT bytes)", for a data file found too large while it
/// is read: it grew after it was opened, or it is read from a stream of unknown size.
std::string fileTooLargeProblem(std::uint64_t limit);

/// The path of the file `name` in `folder`, as messages name it: the name alone in ".", so the
/// files of the working directory read as they always have.
std::string pathInFolder(const std::string& folder, const std::string& name);
