// NumberReader: the numbers of a text data file, word by word, from the file's bytes in memory.
#include "game/NumberReader.h"

#include "assets/DataFile.h"
#include "diagnostics/DataError.h"
#include "diagnostics/ShownBytes.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace
{

constexpr std::size_t kShownBytes = 32;

/// The white space of formatted extraction in the classic locale, as a table: every byte of
/// a course passes through it.
constexpr std::array<bool, 256> kSpace = [] {
    std::array<bool, 256> space{};
    for (const unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'})
    {
        space[c] = true;
    }
    return space;
}();

bool isSpace(char c)
{
    return kSpace[static_cast<unsigned char>(c)];
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

NumberWord NumberReader::nextWord()
{
    std::uint64_t lineBreaks = 0;
    while (position_ < text_.size() && isSpace(text_[position_]))
    {
        if (text_[position_] == '\n')
        {
            ++lineBreaks;
        }
        ++position_;
    }
    if (position_ < text_.size())
    {
        line_ += lineBreaks;
    }
    const std::size_t start = position_;
    // One byte past the longest number tells a word that is too long without reading it all.
    while (position_ < text_.size() && position_ - start <= kMaxNumberLength &&
           !isSpace(text_[position_]))
    {
        ++position_;
    }
    NumberWord word;
    word.text = text_.substr(start, position_ - start);
    word.tooLong = word.text.size() > kMaxNumberLength;
    return word;
}

NumberScan NumberReader::scanFloat(std::string_view word)
{
    // The characters extraction collects, leading zeros folded into one as it does; the word
    // is at most kMaxNumberLength + 1 bytes, so this always has room.
    char collected[kMaxNumberLength + 2];
    std::size_t count = 0;
    std::size_t at = 0;
    const auto put = [&](char c) {
        if (count < sizeof collected - 1)
        {
            collected[count++] = c;
        }
    };
    if (at < word.size() && (word[at] == '+' || word[at] == '-'))
    {
        put(word[at++]);
    }
    bool mantissa = false;
    while (at < word.size() && word[at] == '0')
    {
        if (!mantissa)
        {
            put('0');
            mantissa = true;
        }
        ++at;
    }
    bool fraction = false;
    bool exponent = false;
    while (at < word.size())
    {
        const char c = word[at];
        if (c == '.' && !fraction && !exponent)
        {
            put('.');
            fraction = true;
        }
        else if (isDigit(c))
        {
            put(c);
            mantissa = true;
        }
        else if ((c == 'e' || c == 'E') && !exponent && mantissa)
        {
            put('e');
            exponent = true;
            if (++at == word.size())
            {
                break;
            }
            if (word[at] != '+' && word[at] != '-')
            {
                continue;
            }
            put(word[at]);
        }
        else
        {
            break;
        }
        ++at;
    }
    collected[count] = '\0';

    NumberScan scan;
    scan.length = at;
    // from_chars rounds correctly as strtof does, and many times faster; whatever it does not
    // convert whole and in range (a sign alone, an overflow, an underflow) goes to strtof,
    // whose results extraction has always given.
    const char* const digits = collected[0] == '+' ? collected + 1 : collected;
    float fast = 0.0f;
    const std::from_chars_result quick = std::from_chars(digits, collected + count, fast);
    if (quick.ec == std::errc() && quick.ptr == collected + count && count > 0)
    {
        scan.converted = true;
        scan.real = fast;
        return scan;
    }
    char* end = nullptr;
    const float value = std::strtof(collected, &end);
    // As extraction does: text it cannot convert whole is no number, an overflow stores the
    // largest float, and an underflow is the tiny or zero value strtof rounds it to.
    if (end == collected || *end != '\0')
    {
        return scan;
    }
    if (std::isinf(value))
    {
        scan.real =
            value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
        return scan;
    }
    scan.converted = true;
    scan.real = value;
    return scan;
}

NumberScan NumberReader::scanInteger(std::string_view word)
{
    std::size_t at = 0;
    bool negative = false;
    if (at < word.size() && (word[at] == '+' || word[at] == '-'))
    {
        negative = word[at++] == '-';
    }
    const unsigned long long limit =
        negative ? static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1
                 : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    unsigned long long magnitude = 0;
    bool overflow = false;
    bool digits = false;
    // Extraction takes every digit even once the value has overflowed.
    for (; at < word.size() && isDigit(word[at]); ++at)
    {
        digits = true;
        const unsigned digit = static_cast<unsigned>(word[at] - '0');
        if (overflow || magnitude > (limit - digit) / 10)
        {
            overflow = true;
        }
        else
        {
            magnitude = magnitude * 10 + digit;
        }
    }
    NumberScan scan;
    scan.length = at;
    if (!digits)
    {
        return scan;
    }
    if (overflow)
    {
        scan.whole = negative ? std::numeric_limits<long long>::min()
                              : std::numeric_limits<long long>::max();
        return scan;
    }
    scan.converted = true;
    scan.whole =
        negative ? static_cast<long long>(0ull - magnitude) : static_cast<long long>(magnitude);
    return scan;
}

std::string NumberReader::shown(const NumberWord& word)
{
    return shownBytes(word.text, kShownBytes, word.tooLong);
}

std::string readNumberText(std::istream& in, const std::string& fileName)
{
    std::string text;
    char block[1 << 16];
    while (in)
    {
        in.read(block, sizeof block);
        const std::streamsize got = in.gcount();
        if (text.size() + static_cast<std::size_t>(got) > NumberReader::kMaxFileBytes)
        {
            throw DataError(fileName + ": " + fileTooLargeProblem(NumberReader::kMaxFileBytes));
        }
        try
        {
            text.append(block, static_cast<std::size_t>(got));
        }
        catch (const std::bad_alloc&)
        {
            throw DataError(fileName + ": not enough memory to read the file");
        }
    }
    if (in.bad())
    {
        throw DataError(fileName + ": cannot read: " + std::strerror(errno));
    }
    return text;
}

bool readNumberFile(const std::string& path, std::string& text)
{
    DataFile file(path);
    if (file.isMissing())
    {
        return false;
    }
    if (!file.isOpen() || !file.readAll(text, NumberReader::kMaxFileBytes))
    {
        throw DataError(path + ": " + file.problem());
    }
    return true;
}
