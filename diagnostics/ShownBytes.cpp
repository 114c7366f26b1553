// ShownBytes: bytes from a data file or the file system, made safe to put in a one-line message.
#include "diagnostics/ShownBytes.h"

#include <algorithm>

std::string shownBytes(std::string_view bytes, std::size_t limit, bool cutShort)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    const std::size_t count = std::min(bytes.size(), limit);
    for (std::size_t index = 0; index < count; ++index)
    {
        const unsigned char byte = static_cast<unsigned char>(bytes[index]);
        if (byte >= 0x20 && byte < 0x7F)
        {
            text += static_cast<char>(byte);
        }
        else if (byte == 0)
        {
            text += "\\0";
        }
        else
        {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xF];
        }
    }
    if (cutShort || bytes.size() > limit)
    {
        text += "\xE2\x80\xA6";
    }
    return text;
}
