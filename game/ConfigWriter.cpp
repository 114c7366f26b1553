// ConfigWriter: config.txt's 25 numbers as text, laid out as the bundled hole's file is.
#include "game/ConfigWriter.h"

#include <charconv>

std::string ConfigWriter::text(const GameConfig& config)
{
    return text(config.numbers());
}

std::string ConfigWriter::text(const std::array<float, ConfigNumber::kCount>& numbers)
{
    std::string text;
    for (const ConfigNumber& number : ConfigNumber::all())
    {
        // The index comes from the number's own position, 1 to 25, so the table's order sets only
        // the order of writing.
        text += ConfigWriter::number(numbers[static_cast<size_t>(number.position - 1)]);
        text += number.endsLine ? '\n' : ' ';
    }
    return text;
}

std::string ConfigWriter::number(float value)
{
    // With no format given, to_chars picks the shortest exact form, well under 32 characters, and
    // adds no terminating null, so the string ends at written.ptr.
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}
