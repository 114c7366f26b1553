// ToolOutput: the shot tool's own problem lines and the files it writes.
#include "tools/brimlow-shot/ToolOutput.h"

#include <cstdio>

void toolProblem(const std::string& line)
{
    std::fprintf(stderr, "brimlow-shot: %s\n", line.c_str());
}

std::unique_ptr<OutputFile> openOutput(const std::string& path, bool force)
{
    // Every run reads these from the working directory.
    auto file = std::make_unique<OutputFile>(
        path, force, std::vector<std::string>{"config.txt", "level.txt", "par.txt"});
    if (!file->isOpen())
    {
        toolProblem(file->problem());
        return nullptr;
    }
    return file;
}

bool closeOutput(const std::unique_ptr<OutputFile>& file)
{
    if (file && !file->commit())
    {
        toolProblem(file->problem());
        return false;
    }
    return true;
}
