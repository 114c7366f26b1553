// NumberReader: words are split at white space and read exactly as the standard formatted
// extraction reads them, which the data files have always been read with.
#include "game/NumberReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Each is a way extraction takes part of a word, all of it, or nothing, or rounds, overflows
// or underflows.
const std::vector<std::string> kWords = {"0",
                                         "-0",
                                         "+5",
                                         "007",
                                         "00.5",
                                         ".5",
                                         "5.",
                                         "1.e5",
                                         "1e",
                                         "1e+",
                                         "1e-",
                                         "1ex",
                                         "1e5e",
                                         "1.5.3",
                                         "-",
                                         "+",
                                         ".",
                                         "-.",
                                         ".e5",
                                         "e5",
                                         "--5",
                                         "+-5",
                                         "0x1p3",
                                         "10-5",
                                         "0,05",
                                         "1e39",
                                         "-1e39",
                                         "3.40282347e38",
                                         "3.4028236e38",
                                         "1e-50",
                                         "1e-45",
                                         "7e-46",
                                         "1.17549435e-38",
                                         "0.1",
                                         "16777217",
                                         "2.5e10",
                                         "123456789.123456789",
                                         "9223372036854775807",
                                         "9223372036854775808",
                                         "-9223372036854775808",
                                         "-9223372036854775809",
                                         "99999999999999999999",
                                         "nan",
                                         "inf",
                                         "abc",
                                         std::string("1\0"
                                                     "2",
                                                     3)};

/// What `in >> value` takes from a stream holding only `word`.
template <typename Value> NumberScan extracted(const std::string& word)
{
    std::istringstream in(word);
    Value value{};
    NumberScan scan;
    scan.converted = static_cast<bool>(in >> value);
    in.clear();
    const std::streampos at = in.tellg();
    scan.length = at == std::streampos(-1) ? word.size() : static_cast<std::size_t>(at);
    if constexpr (std::is_same_v<Value, float>)
    {
        scan.real = value;
    }
    else
    {
        scan.whole = value;
    }
    return scan;
}

std::string bitsOf(float value)
{
    unsigned bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

TEST(NumberReaderScan, ReadsFloatsAsExtractionDoes)
{
    for (const std::string& word : kWords)
    {
        SCOPED_TRACE(word);
        const NumberScan want = extracted<float>(word);
        const NumberScan got = NumberReader::scanFloat(word);
        EXPECT_EQ(got.converted, want.converted);
        EXPECT_EQ(bitsOf(got.real), bitsOf(want.real));
        // Where extraction fails the stream's position says nothing; where it succeeds it
        // tells where the number stopped inside the word.
        if (want.converted)
        {
            EXPECT_EQ(got.length, want.length);
        }
    }
}

TEST(NumberReaderScan, ReadsIntegersAsExtractionDoes)
{
    for (const std::string& word : kWords)
    {
        SCOPED_TRACE(word);
        const NumberScan want = extracted<long long>(word);
        const NumberScan got = NumberReader::scanInteger(word);
        EXPECT_EQ(got.converted, want.converted);
        EXPECT_EQ(got.whole, want.whole);
        if (want.converted)
        {
            EXPECT_EQ(got.length, want.length);
        }
    }
}

TEST(NumberReaderWords, SplitsAtWhiteSpaceAndCountsLines)
{
    NumberReader reader(" 1\t\v\f\r\n22\n\n333 \n\n");
    const std::vector<std::pair<std::string, std::uint64_t>> words = {
        {"1", 1}, {"22", 2}, {"333", 4}};
    for (const auto& [text, line] : words)
    {
        const NumberWord word = reader.nextWord();
        EXPECT_EQ(word.text, text);
        EXPECT_FALSE(word.tooLong);
        EXPECT_EQ(reader.line(), line);
    }
    // The line breaks that end the file open no new line.
    EXPECT_TRUE(reader.nextWord().text.empty());
    EXPECT_EQ(reader.line(), 4u);
}

TEST(NumberReaderWords, StopsAWordPastSixtyFourBytesWithoutReadingTheRest)
{
    const std::string text = std::string(64, '5') + " " + std::string(1000000, '6');
    NumberReader reader(text);
    EXPECT_FALSE(reader.nextWord().tooLong);
    const NumberWord word = reader.nextWord();
    EXPECT_TRUE(word.tooLong);
    EXPECT_EQ(word.text.size(), 65u);
    EXPECT_EQ(NumberReader::shown(word), std::string(32, '6') + "\xE2\x80\xA6");
}

TEST(NumberReaderWords, ShowsBytesOutsidePrintableAsciiAsEscapes)
{
    NumberWord word;
    const std::string text("a\0b\x1b\x7f\xff\\\"", 8);
    word.text = text;
    EXPECT_EQ(NumberReader::shown(word), "a\\0b\\x1b\\x7f\\xff\\\"");
}

} // namespace
