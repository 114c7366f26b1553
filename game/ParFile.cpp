// ParFile: par.txt, the strokes a player should hole the course in, read and checked.
#include "game/ParFile.h"

#include "assets/DataFile.h"
#include "diagnostics/DataError.h"
#include "game/NumberReader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace
{

// A par is a few bytes; even padded with blank lines far beyond any sensible file, this much
// is read at once, and anything larger is refused unread.
constexpr std::uint64_t kMaxParFileBytes = 64u * 1024u;

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

/// The word as a message quotes it, cut short and escaped as the numbers' files show theirs.
std::string shown(const std::string& word)
{
    return NumberReader::shown(NumberWord{word, false});
}

/// The word's value when it is a whole number ([+]digits), else -1; anything above kMaxPar
/// comes back as kMaxPar + 1, however many digits it has.
int wholeNumber(const std::string& word)
{
    const size_t start = word[0] == '+' ? 1 : 0;
    if (word.size() == start || !std::all_of(word.begin() + start, word.end(), isDigit))
    {
        return -1;
    }
    int value = 0;
    for (size_t at = start; at < word.size(); ++at)
    {
        value = std::min(value * 10 + (word[at] - '0'), kMaxPar + 1);
    }
    return value;
}

} // namespace

int readPar(std::istream& in, const std::string& fileName)
{
    const std::string expected = "expected one whole number from 1 to " + std::to_string(kMaxPar);
    int par = 0;
    int parLine = 0;
    int lineNumber = 0;
    std::string line;
    while (std::getline(in, line))
    {
        ++lineNumber;
        const std::string place = fileName + ":" + std::to_string(lineNumber) + ": ";
        std::istringstream words(line);
        std::string word;
        while (words >> word)
        {
            if (parLine != 0)
            {
                throw DataError(place + "\"" + shown(word) + "\" follows the par; " + expected +
                                " and nothing else");
            }
            par = wholeNumber(word);
            if (par < 0)
            {
                throw DataError(place + "\"" + shown(word) + "\" is not a whole number; " +
                                expected);
            }
            if (par < 1 || par > kMaxPar)
            {
                throw DataError(place + "par " + shown(word) + " is out of range; " + expected);
            }
            parLine = lineNumber;
        }
    }
    if (in.bad())
    {
        throw DataError(fileName + ": cannot read: " + std::strerror(errno));
    }
    if (parLine == 0)
    {
        throw DataError(fileName + ": no par in the file; " + expected);
    }
    return par;
}

std::optional<int> readParFile(const std::string& path)
{
    // Opened as every data file is, so a FIFO or a device in its place is refused unread.
    DataFile file(path);
    if (file.isMissing())
    {
        // Most courses have no par; any other reason not to read it is worth a word.
        return std::nullopt;
    }
    std::string text;
    if (!file.isOpen() || !file.readAll(text, kMaxParFileBytes))
    {
        throw DataError(path + ": " + file.problem());
    }
    std::istringstream in(text);
    return readPar(in, path);
}
