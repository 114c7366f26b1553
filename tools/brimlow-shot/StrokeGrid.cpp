// StrokeGrid: the turns and backswings a landing map or a par search tries, as strokes.
#include "tools/brimlow-shot/StrokeGrid.h"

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
    // Each part is checked with the stroke reader: plain decimals only.
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    Stroke low, high;
    if (second == std::string::npos || !parseStroke(text.substr(0, second), low) ||
        !parseStroke("0:" + text.substr(second + 1), high))
    {
        problem = "bad range \"" + text + "\": expected FROM:TO:STEP, three decimal numbers";
        return false;
    }
    const double from = low.turn;
    const double to = low.backswing;
    const double step = high.backswing;
    if (!(step > 0.0) || from > to)
    {
        problem = "bad range \"" + text + "\": FROM must not exceed TO, and STEP must be above 0";
        return false;
    }
    // A hair of slack so that 0:1:0.1 ends at 1 despite the sums' rounding.
    const double count = std::floor((to - from) / step + 1e-9) + 1.0;
    if (count > kMostGridValues)
    {
        problem =
            "range \"" + text + "\" gives more than " + std::to_string(kMostGridValues) + " values";
        return false;
    }
    values.clear();
    for (int index = 0; index < static_cast<int>(count); ++index)
    {
        values.push_back(plainDecimal(from + index * step));
    }
    return true;
}
