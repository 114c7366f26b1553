// SourceFile: files of the source tree, such as the bundled hole and the reference frames, and
// any file's bytes.
#include "tests/support/SourceFile.h"

#include <fstream>
#include <iterator>

std::filesystem::path sourcePath(const std::filesystem::path& relative)
{
    return std::filesystem::path(BRIMLOW_SOURCE_DIR) / relative;
}

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
