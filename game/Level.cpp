// Level: the course as level.txt lists it, read and checked before any game is built.
#include "game/Level.h"

#include "assets/DataFile.h"
#include "diagnostics/DataError.h"
#include "game/NumberReader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <sstream>

namespace
{

// Every vertex takes at least three numbers of one byte, each after a white-space byte;
// every triangle six.
constexpr std::size_t kLeastVertexBytes = 6;
constexpr std::size_t kLeastTriangleBytes = 12;

static_assert(NumberReader::kMaxFileBytes < static_cast<std::uint64_t>(INT_MAX),
              "a line number of a file that is read fits the triangle's int");

/// The level's numbers, with messages that name the line and the number at fault.
class LevelReader
{
public:
    LevelReader(std::string_view text, const std::string& fileName)
        : reader_(text)
        , fileName_(fileName)
    {
    }

    int line() const { return static_cast<int>(reader_.line()); }
    std::size_t remaining() const { return reader_.remaining(); }

    [[noreturn]] void fail(const std::string& what, int line) const
    {
        throw DataError(fileName_ + ":" + std::to_string(line) + ": " + what);
    }

    /// An integer; `name()` gives what it is for a message, and is only asked when one is due.
    template <typename Name> int readInteger(const Name& name)
    {
        const NumberWord word = nextWord(name);
        const NumberScan scan = NumberReader::scanInteger(word.text);
        if (scan.converted && scan.length < word.text.size())
        {
            // "4.0" as a count would shift every later number by one.
            fail(name() + " is not a whole number: found \"" + NumberReader::shown(word) + "\"",
                 line());
        }
        if (!scan.converted)
        {
            // Digits beyond every integer type are still a size, not a word.
            if (scan.whole == std::numeric_limits<long long>::max() ||
                scan.whole == std::numeric_limits<long long>::min())
            {
                fail(name() + " is too large: " + NumberReader::shown(word), line());
            }
            fail(name() + " is not a number: found \"" + NumberReader::shown(word) + "\"", line());
        }
        if (scan.whole < std::numeric_limits<int>::min() ||
            scan.whole > std::numeric_limits<int>::max())
        {
            fail(name() + " is too large: " + std::to_string(scan.whole), line());
        }
        return static_cast<int>(scan.whole);
    }

    template <typename Name> float readFloat(const Name& name)
    {
        const NumberWord word = nextWord(name);
        const NumberScan scan = NumberReader::scanFloat(word.text);
        if (scan.converted)
        {
            if (scan.length == word.text.size())
            {
                return scan.real;
            }
            fail(name() + " is not a number: found \"" + NumberReader::shown(word) + "\"", line());
        }
        if (scan.real == std::numeric_limits<float>::max() ||
            scan.real == -std::numeric_limits<float>::max())
        {
            fail(name() + " is too large for a float", line());
        }
        fail(name() + " is not a number: found \"" + NumberReader::shown(word) + "\"", line());
    }

    template <typename Name> Vector3 readVector(const Name& name)
    {
        const float x = readFloat([&] { return name() + ", x"; });
        const float y = readFloat([&] { return name() + ", y"; });
        const float z = readFloat([&] { return name() + ", z"; });
        return {x, y, z};
    }

private:
    /// The next word, refused when there is none or it is longer than any number.
    template <typename Name> NumberWord nextWord(const Name& name)
    {
        const NumberWord word = reader_.nextWord();
        if (word.text.empty())
        {
            fail(name() + " is missing: the file ends early", line());
        }
        if (word.tooLong)
        {
            fail(name() + " is too long for a number (more than " +
                     std::to_string(NumberReader::kMaxNumberLength) + " characters): found \"" +
                     NumberReader::shown(word) + "\"",
                 line());
        }
        return word;
    }

    NumberReader reader_;
    const std::string& fileName_;
};

/// How many records of at least `leastBytes` bytes each the rest of the file can hold: a
/// count beyond it ends early when read, so no more room is reserved than this.
size_t roomFor(int count, const LevelReader& reader, std::size_t leastBytes)
{
    return std::min(static_cast<size_t>(count), reader.remaining() / leastBytes);
}

/// The coordinate farthest from 0, for the warning about the float spacing there.
struct FarthestCoordinate
{
    float magnitude = 0.0f;
    float value = 0.0f;
    int vertex = 0;
    int axis = 0;
    int line = 0;
};

Level readCourse(std::string_view text, const std::string& fileName, float tolerance)
{
    LevelReader reader(text, fileName);
    Level level;

    const int vertexCount = reader.readInteger([] { return std::string("the vertex count"); });
    if (vertexCount < 0)
    {
        reader.fail("the vertex count is " + std::to_string(vertexCount) +
                        "; it must not be negative",
                    reader.line());
    }
    level.vertices.reserve(roomFor(vertexCount, reader, kLeastVertexBytes));
    FarthestCoordinate farthest;
    for (int index = 0; index < vertexCount; ++index)
    {
        // Names are made only for a message: a course has millions of numbers.
        const auto name = [index] { return "vertex " + std::to_string(index); };
        const Vector3 vertex = reader.readVector(name);
        for (int axis = 0; axis < 3; ++axis)
        {
            // Far beyond any course, a triangle's frame overflows and the ball falls through.
            if (std::fabs(vertex[axis]) > kMaxCoordinate)
            {
                std::ostringstream text;
                text << name() << ", "
                     << "xyz"[axis] << " is " << vertex[axis] << "; coordinates must lie within "
                     << kMaxCoordinate << " of 0";
                reader.fail(text.str(), reader.line());
            }
            if (std::fabs(vertex[axis]) > farthest.magnitude)
            {
                farthest = {std::fabs(vertex[axis]), vertex[axis], index, axis, reader.line()};
            }
        }
        level.vertices.push_back(vertex);
    }
    // Where floats lie farther apart than the contact tolerance, a contact is found too late
    // or not at all, and the ball can drop through the floor or the cup.
    const float spacing =
        std::nextafter(farthest.magnitude, std::numeric_limits<float>::infinity()) -
        farthest.magnitude;
    if (tolerance > 0.0f && spacing > tolerance)
    {
        std::ostringstream text;
        text << fileName << ":" << farthest.line << ": vertex " << farthest.vertex << ", "
             << "xyz"[farthest.axis] << " is " << farthest.value << ": floats there are " << spacing
             << " apart, coarser than the contact tolerance of " << tolerance
             << "; move the course nearer to 0";
        level.warnings.push_back(text.str());
    }

    const int triangleCount = reader.readInteger([] { return std::string("the triangle count"); });
    if (triangleCount > 0)
    {
        level.triangles.reserve(roomFor(triangleCount, reader, kLeastTriangleBytes));
    }
    for (int number = 0; number < triangleCount; ++number)
    {
        const auto name = [number] { return "triangle " + std::to_string(number); };
        LevelTriangle triangle;
        for (int corner = 0; corner < 3; ++corner)
        {
            const int index = reader.readInteger(
                [&] { return name() + ", vertex index " + std::to_string(corner + 1); });
            if (corner == 0)
            {
                triangle.line = reader.line();
            }
            if (index < 0 || index >= vertexCount)
            {
                reader.fail(name() + " uses vertex " + std::to_string(index) + ", but only " +
                                std::to_string(vertexCount) + " vertices are listed",
                            reader.line());
            }
            triangle.indices[corner] = index;
        }
        triangle.colour = reader.readVector([&] { return name() + ", colour"; });
        const Vector3 v0 = level.vertices[static_cast<size_t>(triangle.indices[0])];
        const Vector3 v1 = level.vertices[static_cast<size_t>(triangle.indices[1])];
        const Vector3 v2 = level.vertices[static_cast<size_t>(triangle.indices[2])];
        if (hasNoArea(v0, v1, v2))
        {
            level.warnings.push_back(fileName + ":" + std::to_string(triangle.line) + ": " +
                                     name() + " has no area; the ball passes through it");
        }
        level.triangles.push_back(triangle);
    }
    return level;
}

} // namespace

bool hasNoArea(Vector3 v0, Vector3 v1, Vector3 v2)
{
    return (v1 - v0).cross(v2 - v0).squaredLength() == 0.0f;
}

Level readLevel(std::istream& in, const std::string& fileName, float tolerance)
{
    return readLevelText(readNumberText(in, fileName), fileName, tolerance);
}

Level readLevelText(std::string_view text, const std::string& fileName, float tolerance)
{
    if (text.size() > NumberReader::kMaxFileBytes)
    {
        throw DataError(fileName + ": " +
                        fileTooLargeProblem(text.size(), NumberReader::kMaxFileBytes));
    }
    // The counts are bounded by the file's size; what is left to bound them is memory.
    try
    {
        return readCourse(text, fileName, tolerance);
    }
    catch (const std::bad_alloc&)
    {
        throw DataError(fileName + ": not enough memory to hold the course");
    }
}

Level readLevelFile(const std::string& path, float tolerance)
{
    std::string text;
    if (!readNumberFile(path, text))
    {
        Level empty;
        empty.warnings.push_back(path + ": cannot open: " + std::strerror(ENOENT) +
                                 "; the course is empty");
        return empty;
    }
    return readLevelText(text, path, tolerance);
}

std::string levelText(const Level& level)
{
    std::string text;
    text.reserve(level.vertices.size() * 30 + level.triangles.size() * 40);
    // The shortest decimal that reads back as the same float: 0.8, not 0.800000012.
    const auto add = [&text](float value, char after) {
        char number[32];
        const std::to_chars_result written = std::to_chars(number, number + sizeof number, value);
        text.append(number, written.ptr);
        text += after;
    };
    text += std::to_string(level.vertices.size()) + "\n";
    for (const Vector3& vertex : level.vertices)
    {
        add(vertex.x, ' ');
        add(vertex.y, ' ');
        add(vertex.z, '\n');
    }
    text += std::to_string(level.triangles.size()) + "\n";
    for (const LevelTriangle& triangle : level.triangles)
    {
        text += std::to_string(triangle.indices[0]) + ' ' + std::to_string(triangle.indices[1]) +
                ' ' + std::to_string(triangle.indices[2]) + "  ";
        add(triangle.colour.x, ' ');
        add(triangle.colour.y, ' ');
        add(triangle.colour.z, '\n');
    }
    return text;
}
