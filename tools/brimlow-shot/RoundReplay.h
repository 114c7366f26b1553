// RoundReplay: brimlow-shot --round, which plays a logged round again and names what differs.
#pragma once

#include <string>

/// The synopsis of --round, printed with the others.
extern const char* const kRoundUsage;

/// Reads the course in `courseFolder` as the game does, then plays every stroke, restart and
/// Enter of the round the game logged in `logPath` (its standard output) again, with the same
/// rules, and compares every line the replay writes with the log's. Prints each line that
/// differs and a summary; returns 0 when all are the same, 1 otherwise or when the files
/// cannot be read.
int runRoundReplay(const std::string& courseFolder, const std::string& logPath);
