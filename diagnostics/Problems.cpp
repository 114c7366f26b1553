// Problems: the one way the game tells a player or course designer that a data file is wrong.
#include "diagnostics/Problems.h"

#include <cstdio>

void reportProblem(const std::string& line)
{
    std::fprintf(stderr, "brimlow-golf: %s\n", line.c_str());
    std::fflush(stderr);
}
