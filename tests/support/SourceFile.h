// SourceFile: files of the source tree, such as the bundled hole and the reference frames, and
// any file's bytes.
#pragma once

#include <filesystem>
#include <string>

/// Where `relative` (such as "data/level.txt") lies in the source tree.
std::filesystem::path sourcePath(const std::filesystem::path& relative);

/// Every byte of the file at `path`; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& path);
