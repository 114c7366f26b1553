// StrokeGrid: the turns and backswings a landing map or a par search tries, as strokes.
#include "tools/brimlow-shot/StrokeGrid.h"

#include "diagnostics/ShownBytes.h"

#include <cmath>
#include <cstdio>

namespace
{

/// At most four decimals, trailing zeros cut, never "-0": the form a user would type.
std::string plainDecimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string result = text;
    result.erase(result.find_last_not_of('0') + 1);
    if (result.back() == '.')
    {
        result.pop_back();
    }
    return result == "-0" ? "0" : result;
}

} // namespace

std::vector<Stroke> StrokeGrid::strokes() const
{
    std::vector<Stroke> result;
    for (const std::string& turn : turns)
    {
        for (const std::string& backswing : backswings)
        {
            Stroke stroke;
            // Both texts are plain decimals made above, so they always read back.
            parseStroke(turn + ":" + backswing, stroke);
            result.push_back(stroke);
        }
    }
    return result;
}

bool parseGridRange(const std::string& text, std::vector<std::string>& values, std::string& problem)
{
    // Exactly two colons: a third lands in STEP's text and fails there.
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    float low = 0.0f, high = 0.0f, stride = 0.0f;
    if (second == std::string::npos || !parseDecimal(text.substr(0, first), low) ||
        !parseDecimal(text.substr(first + 1, second - first - 1), high) ||
        !parseDecimal(text.substr(second + 1), stride))
    {
        problem = "bad range \"" + shownBytes(text, 64) +
                  "\": expected FROM:TO:STEP, three decimal numbers";
        return false;
    }
    // Read as floats, as a stroke's numbers are, then summed in double.
    const double from = low;
    const double to = high;
    const double step = stride;
    if (!(step > 0.0) || from > to)
    {
        problem = "bad range \"" + shownBytes(text, 64) +
                  "\": FROM must not exceed TO, and STEP must be above 0";
        return false;
    }
    // A hair of slack so that 0:1:0.1 ends at 1 despite the sums' rounding.
    const double count = std::floor((to - from) / step + 1e-9) + 1.0;
    if (count > kMostGridValues)
    {
        problem = "range \"" + shownBytes(text, 64) + "\" gives more than " +
                  std::to_string(kMostGridValues) + " values";
        return false;
    }
    values.clear();
    for (int index = 0; index < static_cast<int>(count); ++index)
    {
        values.push_back(plainDecimal(from + index * step));
    }
    return true;
}
