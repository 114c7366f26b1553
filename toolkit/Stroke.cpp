// Stroke: one stroke a tool plays, and the text it is written as.
#include "toolkit/Stroke.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace
{

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

/// A plain decimal: no exponent, no hexadecimal, no inf or nan, which from_chars would take.
bool isPlainDecimal(const std::string& text)
{
    size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
    {
        ++at;
    }
    size_t digits = 0;
    for (; at < text.size() && isDigit(text[at]); ++at)
    {
        ++digits;
    }
    if (at < text.size() && text[at] == '.')
    {
        ++at;
        for (; at < text.size() && isDigit(text[at]); ++at)
        {
            ++digits;
        }
    }
    return digits > 0 && at == text.size();
}

} // namespace

bool parseDecimal(const std::string& text, float& value)
{
    if (!isPlainDecimal(text))
    {
        return false;
    }
    // from_chars takes a minus sign but no plus sign.
    const size_t start = text[0] == '+' ? 1 : 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] =
        std::from_chars(text.data() + start, end, value, std::chars_format::fixed);
    return error == std::errc() && stop == end && std::isfinite(value);
}

bool parseStroke(const std::string& text, Stroke& stroke)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
    {
        return false;
    }
    // The aim the game logs goes last; a second @ lands in the aim's text and fails there.
    const size_t at = text.find('@', colon);
    const size_t backswingEnd = at == std::string::npos ? text.size() : at;
    // A second colon lands in the backswing's text and fails there.
    if (!parseDecimal(text.substr(0, colon), stroke.turn) ||
        !parseDecimal(text.substr(colon + 1, backswingEnd - colon - 1), stroke.backswing))
    {
        return false;
    }
    stroke.aim.reset();
    if (at != std::string::npos)
    {
        float aim = 0.0f;
        if (!parseDecimal(text.substr(at + 1), aim))
        {
            return false;
        }
        stroke.aim = aim;
    }
    stroke.text = text;
    return true;
}
