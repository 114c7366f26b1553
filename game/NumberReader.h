// NumberReader: the numbers of a text data file, word by word, from the file's bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

/// The word that stands where a number is expected.
struct NumberWord
{
    /// The word's bytes; empty when the text has ended before it.
    std::string_view text;
    /// The word is longer than any number may be: `text` holds only its first bytes.
    bool tooLong = false;
};

/// What formatted extraction takes from the start of a word, and the value it stores.
struct NumberScan
{
    /// False when no number could be taken, or a float's lies beyond the float range.
    bool converted = false;
    /// Bytes taken from the start of the word.
    std::size_t length = 0;
    /// A float's value; plus or minus the largest float when the text overflows it.
    float real = 0.0f;
    /// An integer's value; the largest or smallest long long when the digits overflow it.
    long long whole = 0;
};

/// Splits a text into words at white space (space, tab, line break, vertical tab, form feed,
/// carriage return) and counts the lines on the way, reading every byte once.
class NumberReader
{
public:
    /// No number is longer; a word that is stops the reading there.
    static constexpr std::size_t kMaxNumberLength = 64;
    /// The largest config.txt or level.txt read: about three times a course of a million
    /// triangles written with nine significant digits. Larger files are refused unread.
    static constexpr std::uint64_t kMaxFileBytes = 256u * 1024u * 1024u;

    explicit NumberReader(std::string_view text)
        : text_(text)
    {
    }

    /// Skips the white space before the next word and takes the word, at most
    /// kMaxNumberLength + 1 bytes of it.
    NumberWord nextWord();
    /// The line on which the last word starts, from 1. Line breaks that only end the file
    /// count for nothing, so a file that ends early is reported on a line it has.
    std::uint64_t line() const { return line_; }
    /// Bytes after the last word.
    std::size_t remaining() const { return text_.size() - position_; }

    /// A single-precision float as the standard formatted extraction reads it: optional sign,
    /// digits with at most one full stop, optional exponent; then rounded as strtof does.
    static NumberScan scanFloat(std::string_view word);
    /// A long long as the standard formatted extraction reads it: optional sign, digits.
    static NumberScan scanInteger(std::string_view word);
    /// The word as a message shows it: at most 32 bytes, then an ellipsis if there is more;
    /// bytes other than printable ASCII as escapes such as \0 and \x1b.
    static std::string shown(const NumberWord& word);

private:
    std::string_view text_;
    std::size_t position_ = 0;
    std::uint64_t line_ = 1;
};

/// Reads all of `in` for a NumberReader. Throws DataError naming `fileName` when it holds more
/// than NumberReader::kMaxFileBytes or cannot be read.
std::string readNumberText(std::istream& in, const std::string& fileName);

/// Reads the file `path` for a NumberReader into `text`. Returns false only when nothing goes
/// by that name; throws DataError for every other file that cannot be read: not a regular
/// file, a broken link, no permission, larger than NumberReader::kMaxFileBytes.
bool readNumberFile(const std::string& path, std::string& text);
