// ConfigWriter and its table: config.txt's numbers written as the shortest decimals that read
// back as the same floats, in the bundled hole's lines, each number named once.
#include "game/ConfigWriter.h"

#include "tests/support/SourceFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

namespace
{

TEST(ConfigWriter, WritesTheBundledNumbersAsTheBundledHolesFile)
{
    EXPECT_EQ(ConfigWriter::text(GameConfig::bundled()), fileBytes(sourcePath("data/config.txt")));
}

struct NumberCase
{
    float value;
    const char* text;
};

const NumberCase kNumberCases[] = {
    {0.8f, "0.8"},
    {0.1f, "0.1"},
    {1.0f / 3.0f, "0.33333334"},
    {-31.0f, "-31"},
    {1000.0f, "1000"},
    {16777216.0f, "16777216"},
    {1.0e-5f, "1e-05"},
    {std::numeric_limits<float>::min(), "1.1754944e-38"},
    {std::numeric_limits<float>::max(), "3.4028235e+38"},
    {-0.0f, "-0"},
};

TEST(ConfigWriter, WritesEachFloatAsTheShortestDecimalThatReadsBackAsIt)
{
    for (const NumberCase& c : kNumberCases)
    {
        EXPECT_EQ(ConfigWriter::number(c.value), c.text);
        // Number 1 takes any value: the whole text, read as the game reads it, gives it back.
        GameConfig config = GameConfig::bundled();
        config.tolerance = c.value;
        const GameConfig read = readConfigText(ConfigWriter::text(config), "config.txt");
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read.tolerance),
                  std::bit_cast<std::uint32_t>(c.value))
            << c.text;
    }
}

TEST(ConfigNumber, NamesEachNumberOnceInFileOrder)
{
    std::set<std::string> names;
    for (int position = 1; position <= ConfigNumber::kCount; ++position)
    {
        const ConfigNumber& number = ConfigNumber::at(position);
        EXPECT_EQ(number.position, position);
        EXPECT_EQ(ConfigNumber::named(number.name), &number);
        names.insert(number.name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(ConfigNumber::kCount));
    EXPECT_EQ(ConfigNumber::named("friction"), nullptr);
}

} // namespace
