// ParFile: par.txt, the strokes a player should hole the course in, read and checked.
#pragma once

#include <istream>
#include <optional>
#include <string>

/// The highest par par.txt may give.
constexpr int kMaxPar = 99;

/// Reads one whole number from 1 to kMaxPar, alone in `in` but for white space. Throws
/// DataError naming `fileName` and the line when the text is empty, not a whole number, out of
/// range, or followed by more, and without a line for a stream that cannot be read. A word the
/// message quotes is cut short and escaped.
int readPar(std::istream& in, const std::string& fileName);

/// Opens `path` and reads it; a file that is not there means the course has no par. Throws
/// DataError for every other file that cannot be read (not a regular file, a broken link, no
/// permission, more than 64 KiB) as for a bad par.
std::optional<int> readParFile(const std::string& path);
