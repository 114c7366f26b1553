// Level: the course as level.txt lists it, read and checked before any game is built.
#include "game/Level.h"

#include "diagnostics/DataError.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace
{

/// Formatted extraction that also counts the lines it passes, for the messages.
class LevelReader
{
public:
    LevelReader(std::istream& in, const std::string& fileName)
        : in_(in)
        , fileName_(fileName)
    {
    }

    int line() const { return line_; }

    [[noreturn]] void fail(const std::string& what, int line) const
    {
        throw DataError(fileName_ + ":" + std::to_string(line) + ": " + what);
    }

    int readInteger(const std::string& what)
    {
        skipSpace();
        const std::streampos start = in_.tellg();
        long long value = 0;
        if (in_ >> value && !endsWord())
        {
            // "4.0" as a count would shift every later number by one.
            fail(what + " is not a whole number: found \"" + failedToken(start) + "\"", line_);
        }
        if (!in_)
        {
            // Extraction stores the largest value when the digits overflow it.
            if (value == std::numeric_limits<long long>::max() ||
                value == std::numeric_limits<long long>::min())
            {
                fail(what + " is too large: " + failedToken(start), line_);
            }
            failRead(what, start);
        }
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        {
            fail(what + " is too large: " + std::to_string(value), line_);
        }
        return static_cast<int>(value);
    }

    float readFloat(const std::string& what)
    {
        skipSpace();
        const std::streampos start = in_.tellg();
        float value = 0.0f;
        if (in_ >> value)
        {
            if (endsWord())
            {
                return value;
            }
            fail(what + " is not a number: found \"" + failedToken(start) + "\"", line_);
        }
        if (value == std::numeric_limits<float>::max() ||
            value == -std::numeric_limits<float>::max())
        {
            fail(what + " is too large for a float", line_);
        }
        failRead(what, start);
    }

    Vector3 readVector(const std::string& what)
    {
        const float x = readFloat(what + ", x");
        const float y = readFloat(what + ", y");
        const float z = readFloat(what + ", z");
        return {x, y, z};
    }

private:
    /// True when the extraction just made took a whole word, not the start of one.
    bool endsWord()
    {
        const int next = in_.peek();
        return next == std::char_traits<char>::eof() || std::isspace(next);
    }

    void skipSpace()
    {
        int lineBreaks = 0;
        int c = in_.peek();
        for (; c != std::char_traits<char>::eof() && std::isspace(c); c = in_.peek())
        {
            if (c == '\n')
            {
                ++lineBreaks;
            }
            in_.get();
        }
        // Breaks at the end of the file close its last line rather than open new ones, so a
        // file that ends early is reported on a line it has.
        if (c != std::char_traits<char>::eof())
        {
            line_ += lineBreaks;
        }
    }

    /// The whole word from `start`: a failed extraction may have swallowed part of it.
    std::string failedToken(std::streampos start)
    {
        in_.clear();
        std::string word;
        if (start != std::streampos(-1) && in_.seekg(start))
        {
            in_ >> word;
        }
        return word;
    }

    [[noreturn]] void failRead(const std::string& what, std::streampos start)
    {
        if (in_.bad())
        {
            throw DataError(fileName_ + ": cannot read: " + std::strerror(errno));
        }
        const std::string word = failedToken(start);
        if (word.empty())
        {
            fail(what + " is missing: the file ends early", line_);
        }
        fail(what + " is not a number: found \"" + word + "\"", line_);
    }

    std::istream& in_;
    const std::string& fileName_;
    int line_ = 1;
};

int readCount(LevelReader& reader, const char* what)
{
    const int count = reader.readInteger(what);
    const int line = reader.line();
    if (count > kMaxLevelCount)
    {
        reader.fail(std::string(what) + " " + std::to_string(count) + " is too large (at most " +
                        std::to_string(kMaxLevelCount) + ")",
                    line);
    }
    return count;
}

bool hasNoArea(Vector3 v0, Vector3 v1, Vector3 v2)
{
    return (v1 - v0).cross(v2 - v0).squaredLength() == 0.0f;
}

} // namespace

Level readLevel(std::istream& in, const std::string& fileName)
{
    LevelReader reader(in, fileName);
    Level level;

    const int vertexCount = readCount(reader, "the vertex count");
    if (vertexCount < 0)
    {
        reader.fail("the vertex count is " + std::to_string(vertexCount) +
                        "; it must not be negative",
                    reader.line());
    }
    level.vertices.reserve(static_cast<size_t>(vertexCount));
    for (int index = 0; index < vertexCount; ++index)
    {
        const std::string name = "vertex " + std::to_string(index);
        const Vector3 vertex = reader.readVector(name);
        for (int axis = 0; axis < 3; ++axis)
        {
            // Far beyond any course, a triangle's frame overflows and the ball falls through.
            if (std::fabs(vertex[axis]) > kMaxCoordinate)
            {
                std::ostringstream text;
                text << name << ", "
                     << "xyz"[axis] << " is " << vertex[axis] << "; coordinates must lie within "
                     << kMaxCoordinate << " of 0";
                reader.fail(text.str(), reader.line());
            }
        }
        level.vertices.push_back(vertex);
    }

    const int triangleCount = readCount(reader, "the triangle count");
    if (triangleCount > 0)
    {
        level.triangles.reserve(static_cast<size_t>(triangleCount));
    }
    for (int number = 0; number < triangleCount; ++number)
    {
        const std::string name = "triangle " + std::to_string(number);
        LevelTriangle triangle;
        for (int corner = 0; corner < 3; ++corner)
        {
            const int index =
                reader.readInteger(name + ", vertex index " + std::to_string(corner + 1));
            if (corner == 0)
            {
                triangle.line = reader.line();
            }
            if (index < 0 || index >= vertexCount)
            {
                reader.fail(name + " uses vertex " + std::to_string(index) + ", but only " +
                                std::to_string(vertexCount) + " vertices are listed",
                            reader.line());
            }
            triangle.indices[corner] = index;
        }
        triangle.colour = reader.readVector(name + ", colour");
        const Vector3 v0 = level.vertices[static_cast<size_t>(triangle.indices[0])];
        const Vector3 v1 = level.vertices[static_cast<size_t>(triangle.indices[1])];
        const Vector3 v2 = level.vertices[static_cast<size_t>(triangle.indices[2])];
        if (hasNoArea(v0, v1, v2))
        {
            level.warnings.push_back(fileName + ":" + std::to_string(triangle.line) + ": " + name +
                                     " has no area; the ball passes through it");
        }
        level.triangles.push_back(triangle);
    }
    return level;
}

Level readLevelFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
    {
        Level empty;
        empty.warnings.push_back(path + ": cannot open: " + std::strerror(errno) +
                                 "; the course is empty");
        return empty;
    }
    return readLevel(in, path);
}
