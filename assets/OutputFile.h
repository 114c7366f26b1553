// OutputFile: a file a tool writes, which replaces what was there only once it is whole.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

/// A file written through a temporary file beside it, renamed over the name only when every
/// byte is written and flushed to disk: a full disk, a failed run or a crash leaves the old file
/// as it was. The name is checked before anything is written, and refused with one line in
/// problem() when it is
/// - a symbolic link to a file or to nothing: a link is never written through, nor replaced;
/// - a folder;
/// - a file the run reads (one of `inputs`), or an existing course data file (config.txt,
///   level.txt, par.txt, course.txt, ball.bmp, club.bmp, sky.bmp, grass.bmp), unless `force`.
/// A device or a FIFO, such as /dev/null or a link to a terminal, holds no file to lose and
/// is written directly.
class OutputFile
{
public:
    OutputFile(std::string path, bool force, const std::vector<std::string>& inputs = {});
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool isOpen() const { return stream_ != nullptr; }
    /// Where to write; only while isOpen().
    std::FILE* stream() const { return stream_; }
    /// Why the file cannot be or was not written, starting with its name, such as
    /// "level.txt: is a course data file; give --force to replace it"; empty while all is well.
    const std::string& problem() const { return problem_; }

    /// Flushes everything to disk and closes the file, leaving the name as it was. False,
    /// with problem() set, when any of it could not be written.
    bool finish();

    /// finish(), then puts the file in place of the name. False, with problem() set and the
    /// name left as it was, when any of it could not be written.
    bool commit();

private:
    void fail(const std::string& what, int error);

    std::string path_;
    std::string temporary_;
    std::FILE* stream_ = nullptr;
    bool finished_ = false;
    std::string problem_;
};

/// One file of a set written together: its name and its bytes.
struct OutputBytes
{
    std::string path;
    std::string bytes;
};

/// Writes every file of `files`, all of them or none: each goes to a temporary file, and
/// only once all are written and flushed are they put in place. Refuses, before anything is
/// written, when any of them already exists as a course data file, unless `force`: "FOLDER
/// already holds level.txt and config.txt; give --force to replace them". False, with one
/// line in `problem`, when a file may not or cannot be written.
bool writeTogether(const std::vector<OutputBytes>& files, bool force, std::string& problem);

/// True when `path` names a file only a person or a generator makes: config.txt, level.txt,
/// par.txt, course.txt or one of the four images, in any folder.
bool isCourseDataFile(const std::string& path);

/// Flushes standard output. False, with `problem` set to one line, when anything written to it
/// was lost, such as on a full disk.
bool finishStandardOutput(std::string& problem);
