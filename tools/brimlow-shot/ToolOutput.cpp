// ToolOutput: the shot tool's own problem lines and the files it writes.
#include "tools/brimlow-shot/ToolOutput.h"

#include <cerrno>
#include <cstring>

void toolProblem(const std::string& line)
{
    std::fprintf(stderr, "brimlow-shot: %s\n", line.c_str());
}

std::FILE* openOutput(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
    {
        toolProblem(path + ": cannot open for writing: " + std::strerror(errno));
    }
    return file;
}

bool closeOutput(std::FILE* file, const std::string& path)
{
    if (!file || file == stdout)
    {
        return true;
    }
    const bool failed = std::ferror(file) != 0;
    if (std::fclose(file) != 0 || failed)
    {
        toolProblem(path + ": cannot write");
        return false;
    }
    return true;
}
