// Course: course.txt, the holes of a round in play order, each read and checked before play.
#include "game/Course.h"

#include "assets/DataFile.h"
#include "diagnostics/DataError.h"
#include "diagnostics/ShownBytes.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace
{

// A course of 36 holes with long titles and comments is a few kilobytes.
constexpr std::uint64_t kMaxCourseFileBytes = 64u * 1024u;
constexpr std::size_t kMaxLineLength = 256;
constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kShownLength = 32;

// True unless the system says plainly that nothing is there. lstat does not follow links, so a
// dangling link counts as present, and so does a path that fails for another reason, such as a
// folder without permission.
bool exists(const std::string& path)
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

std::string trimmed(std::string_view text)
{
    // The carriage return counts as blank, so a file with Windows line ends reads the same.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back()))
    {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string quoted(std::string_view text)
{
    // A piece at a time: GCC 12 warns of an overlap, wrongly, in "literal" + std::string&&.
    std::string shown = "\"";
    shown += shownBytes(text, kShownLength);
    shown += '"';
    return shown;
}

/// Throws unless `text` is at most kMaxNameLength printable ASCII characters; tabs inside it
/// become the spaces they read as, since the overlay's fonts draw no tab.
void checkPrintable(std::string& text, const std::string& place, const char* what)
{
    // Done before the test below, which would refuse a tab as lying outside ' ' to '~'.
    std::replace(text.begin(), text.end(), '\t', ' ');
    // An empty text passes: a hole may go without a title, and the course's name is known not to
    // be empty before it gets here.
    const bool printable =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
    if (!printable || text.size() > kMaxNameLength)
    {
        throw DataError(place + ": the " + what + " " + quoted(text) + " is not 1 to " +
                        std::to_string(kMaxNameLength) + " printable ASCII characters");
    }
}

/// The folder's path as messages and the readers name it.
std::string holePath(const std::string& courseFolder, const std::string& holeFolder)
{
    // front() needs a folder name that is not empty. readCourseText ensures this, since it trims
    // the line and demands a blank after "hole", so some text must follow.
    return holeFolder.front() == '/' ? holeFolder : pathInFolder(courseFolder, holeFolder);
}

/// The file's bytes and its name in the course (not where the course lies), onto `hash`.
std::uint64_t hashFile(const std::string& path, const std::string& name, std::uint64_t hash)
{
    // A file that cannot be read adds only its name to the hash, so the result differs from the
    // one with its bytes and no error is raised here.
    DataFile file(path);
    std::string bytes;
    // Read a moment ago by its reader; should it have gone since, it still counts as a change.
    if (file.isOpen() && file.readAll(bytes, 1ull << 28))
    {
        hash = hashBytes(bytes, hash);
    }
    return hashBytes(name, hash);
}

} // namespace

// Calls can be chained: hashing "a" and then "b" from that result equals hashing "ab". The product
// wraps modulo 2^64, as unsigned arithmetic does.
std::uint64_t hashBytes(std::string_view bytes, std::uint64_t hash)
{
    for (const char c : bytes)
    {
        // Without the cast a byte above 127 would be sign-extended where char is signed, and the
        // same file would hash differently from one platform to another.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

FolderKind folderKind(const std::string& folder)
{
    struct stat status;
    if (stat(folder.c_str(), &status) != 0)
    {
        throw DataError(folder + ": no such folder");
    }
    if (!S_ISDIR(status.st_mode))
    {
        throw DataError(folder + ": is not a folder; give a hole's folder or a course's");
    }
    // Looked for first, so a folder that holds both files is taken as a course.
    if (exists(pathInFolder(folder, "course.txt")))
    {
        return FolderKind::Course;
    }
    if (exists(pathInFolder(folder, "config.txt")))
    {
        return FolderKind::Hole;
    }
    throw DataError(folder + ": holds neither course.txt (a course) nor config.txt (a hole)");
}

// Takes one line at a time off the front of `text`. The first line with content must name the
// course and each later one must be a hole; any other line throws, so a returned course has a name
// and at least one hole.
Course readCourseText(std::string_view text, const std::string& fileName)
{
    Course course;
    bool named = false;
    int lineNumber = 0;
    while (!text.empty())
    {
        // Blank and comment lines are counted too, so the number in a message is the line's place
        // in the file.
        ++lineNumber;
        // The last line may lack its newline: for "hole 01" alone, find gives npos, end becomes 7,
        // and the next removal is held to 7 characters instead of 8, leaving the text empty.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::string place = fileName + ":" + std::to_string(lineNumber);
        // Measured before the comment is cut off, so a long comment is refused as well.
        if (line.size() > kMaxLineLength)
        {
            throw DataError(place + ": the line is longer than " + std::to_string(kMaxLineLength) +
                            " characters");
        }
        // A '#' anywhere starts a comment, even inside a name or title, so neither can contain
        // one.
        line = line.substr(0, std::min(line.find('#'), line.size()));
        const std::string content = trimmed(line);
        if (content.empty())
        {
            continue;
        }
        if (!named)
        {
            // rfind from position 0 tests only the start of the line, and 7 is the length of
            // "course:". A name that is missing or blank is refused here.
            if (content.rfind("course:", 0) != 0 || trimmed(content.substr(7)).empty())
            {
                throw DataError(place + ": expected \"course: NAME\" first, found " +
                                quoted(content));
            }
            course.name = trimmed(content.substr(7));
            checkPrintable(course.name, place, "course's name");
            named = true;
            continue;
        }
        // A bare "hole" has no blank after it, so space is npos and the first word still matches;
        // the second test refuses it. "holes 01" fails on the word itself.
        const std::size_t space = content.find_first_of(" \t");
        if (content.substr(0, space) != "hole" || space == std::string::npos)
        {
            throw DataError(place + ": expected \"hole FOLDER [TITLE]\", found " + quoted(content));
        }
        // Tested before the hole is added, so the 36th is accepted and the 37th refused.
        if (course.holes.size() == static_cast<std::size_t>(kMaxCourseHoles))
        {
            throw DataError(place + ": a hole past the " + std::to_string(kMaxCourseHoles) +
                            "th; a course has at most " + std::to_string(kMaxCourseHoles) +
                            " holes");
        }
        // For "hole  01  Long  way", rest is "01  Long  way", the folder "01" and the title "Long
        // way", its inner spaces kept. Without a title folderEnd is the whole length and the title
        // comes out empty. A folder's name therefore cannot contain blanks.
        const std::string rest = trimmed(content.substr(space));
        const std::size_t folderEnd = std::min(rest.find_first_of(" \t"), rest.size());
        CourseHole hole;
        hole.folder = rest.substr(0, folderEnd);
        hole.title = trimmed(std::string_view(rest).substr(folderEnd));
        hole.line = lineNumber;
        checkPrintable(hole.title, place, "title");
        course.holes.push_back(std::move(hole));
    }
    if (!named)
    {
        throw DataError(fileName + ": is empty; it starts with a line \"course: NAME\"");
    }
    if (course.holes.empty())
    {
        throw DataError(fileName + ": lists no hole; add a line \"hole FOLDER [TITLE]\" for each");
    }
    return course;
}

Course readCourse(const std::string& folder)
{
    const std::string fileName = pathInFolder(folder, "course.txt");
    DataFile file(fileName);
    std::string text;
    if (!file.isOpen() || !file.readAll(text, kMaxCourseFileBytes))
    {
        throw DataError(fileName + ": " + file.problem());
    }
    Course course = readCourseText(text, fileName);
    // The hash starts from the course's name, so renaming the course also makes it another one for
    // the records. Hole titles are not hashed and can be edited freely.
    course.hash = hashBytes(course.name);
    int number = 0;
    for (CourseHole& hole : course.holes)
    {
        // The hole's number in play order, which differs from its line in course.txt.
        ++number;
        const std::string place =
            fileName + ":" + std::to_string(hole.line) + ": hole " + std::to_string(number) + ": ";
        const std::string path = holePath(folder, hole.folder);
        struct stat status;
        if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        {
            throw DataError(place + path + ": " +
                            (exists(path) ? "is not a folder" : "no such folder"));
        }
        // Tested before the files are read, so a missing one is reported by its path and the line
        // that lists the hole.
        for (const char* required : {"level.txt", "par.txt"})
        {
            if (!exists(pathInFolder(path, required)))
            {
                throw DataError(place + pathInFolder(path, required) +
                                ": missing; every hole of a round has one");
            }
        }
        try
        {
            hole.files = readGameFiles(path, folder);
        }
        catch (const DataError& error)
        {
            throw DataError(place + error.what());
        }
        // CourseRound takes each hole's par without testing it, so a course must not leave here
        // with one unset.
        if (!hole.files.par)
        {
            throw DataError(place + hole.files.parProblem);
        }
        for (const char* name : {"config.txt", "level.txt", "par.txt"})
        {
            // The name hashed is the folder as course.txt writes it, not the full path: moving the
            // whole course keeps its hash, while renaming or reordering its holes changes it.
            course.hash = hashFile(pathInFolder(path, name), hole.folder + "/" + name, course.hash);
        }
    }
    return course;
}
