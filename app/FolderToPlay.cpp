// FolderToPlay: the folder the game plays when it is started with none named.
#include "app/FolderToPlay.h"

#include <system_error>

namespace
{

/// What `folder` holds under `name`: not_found when it surely holds nothing there, none when
/// the file system cannot say (a folder that cannot be searched).
std::filesystem::file_type heldType(const std::filesystem::path& folder, const char* name)
{
    std::error_code error;
    return std::filesystem::symlink_status(folder / name, error).type();
}

bool surelyHeld(const std::filesystem::path& folder, const char* name)
{
    const std::filesystem::file_type type = heldType(folder, name);
    return type != std::filesystem::file_type::not_found &&
           type != std::filesystem::file_type::none;
}

} // namespace

std::filesystem::path folderToPlay(const std::filesystem::path& workingFolder,
                                   const std::filesystem::path& installedData)
{
    if (heldType(workingFolder, "config.txt") != std::filesystem::file_type::not_found ||
        installedData.empty())
    {
        return workingFolder;
    }
    // A shipped course is played as a round; the bundled hole is there when none is shipped.
    const std::filesystem::path course = installedData / "course";
    if (surelyHeld(course, "course.txt"))
    {
        return course;
    }
    const std::filesystem::path hole = installedData / "bundled-hole";
    if (surelyHeld(hole, "config.txt"))
    {
        return hole;
    }
    return workingFolder;
}
