// ParFile: par.txt, the strokes a player should hole the course in, read and checked.
#include "game/ParFile.h"

#include "diagnostics/DataError.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace
{

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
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
                throw DataError(place + "\"" + word + "\" follows the par; " + expected +
                                " and nothing else");
            }
            par = wholeNumber(word);
            if (par < 0)
            {
                throw DataError(place + "\"" + word + "\" is not a whole number; " + expected);
            }
            if (par < 1 || par > kMaxPar)
            {
                throw DataError(place + "par " + word + " is out of range; " + expected);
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
    std::ifstream in(path);
    if (!in)
    {
        // Most courses have no par; any other reason not to open it is worth a word.
        if (errno == ENOENT)
        {
            return std::nullopt;
        }
        throw DataError(path + ": cannot open: " + std::strerror(errno));
    }
    return readPar(in, path);
}
