// ToolOutput: the shot tool's own problem lines and the files it writes.
#pragma once

#include "assets/OutputFile.h"

#include <memory>
#include <string>

/// "brimlow-shot: LINE" on standard error.
void toolProblem(const std::string& line);

/// Opens `path` to be written in place of what is there once it is whole; returns null,
/// after saying why, when it cannot be. The course's own files and any link to a file are
/// refused, the course's files unless `force`.
std::unique_ptr<OutputFile> openOutput(const std::string& path, bool force);

/// Puts a file openOutput gave in place; null is left alone. Returns false, after saying so,
/// when anything written to the file was lost.
bool closeOutput(const std::unique_ptr<OutputFile>& file);
