// Problems: the one way the game tells a player or course designer that a data file is wrong.
#pragma once

#include <string>

/// Writes "brimlow-golf: <line>" and a line break to standard error.
void reportProblem(const std::string& line);
