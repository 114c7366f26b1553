// ShownBytes: bytes from a data file or the file system, made safe to put in a one-line message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// `bytes` as a message shows them: at most `limit` of them, then an ellipsis when there are
/// more (or `cutShort` says the bytes were cut before they got here); bytes other than
/// printable ASCII as escapes such as \0 and \x1b, so no file can write to the terminal.
std::string shownBytes(std::string_view bytes, std::size_t limit, bool cutShort = false);
