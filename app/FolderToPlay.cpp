// FolderToPlay: the folder the game plays when it is started with none named.
#include "app/FolderToPlay.h"

#include <system_error>

namespace
{

/// What `folder` holds under `name`, the entry itself rather than what a link names:
/// not_found when it surely holds nothing there, none when the file system cannot say (a
/// folder that cannot be searched).
std::filesystem::file_type entryType(const std::filesystem::path& folder, const char* name)
{
    std::error_code error;
    return std::filesystem::symlink_status(folder / name, error).type();
}

/// True when `folder` holds something under `name`; a link counts when it leads somewhere.
bool holdsFile(const std::filesystem::path& folder, const char* name)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::status(folder / name, error));
}

} // namespace

std::filesystem::path folderToPlay(const std::filesystem::path& workingFolder,
                                   const std::filesystem::path& installedData)
{
    if (entryType(workingFolder, "config.txt") != std::filesystem::file_type::not_found ||
        installedData.empty())
    {
        return workingFolder;
    }
    // A shipped course is played as a round; the bundled hole is there when none is shipped.
    const std::filesystem::path course = installedData / "course";
    if (holdsFile(course, "course.txt"))
    {
        return course;
    }
    const std::filesystem::path hole = installedData / "bundled-hole";
    if (holdsFile(hole, "config.txt"))
    {
        return hole;
    }
    return workingFolder;
}
