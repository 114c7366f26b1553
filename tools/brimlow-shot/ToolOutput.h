// ToolOutput: the shot tool's own problem lines and the files it writes.
#pragma once

#include <cstdio>
#include <string>

/// "brimlow-shot: LINE" on standard error.
void toolProblem(const std::string& line);

/// Opens `path` for writing; returns null, after saying why, when it cannot.
std::FILE* openOutput(const std::string& path);

/// Closes a file openOutput gave; null and standard output are left alone. Returns false,
/// after saying so, when anything written to the file was lost.
bool closeOutput(std::FILE* file, const std::string& path);
