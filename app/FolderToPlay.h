// FolderToPlay: the folder the game plays when it is started with none named.
#pragma once

#include <filesystem>

/// The folder to play: `workingFolder` when it holds anything named config.txt (the reader then
/// says what is wrong with one that cannot be used); otherwise the installed default under
/// `installedData`, the game's own ../share/brimlow-golf: its course/ folder when that holds
/// course.txt, else its bundled-hole/ folder when that holds config.txt; otherwise
/// `workingFolder`, where the missing config.txt is reported as in any other folder. The
/// working folder's config.txt counts unless the file system says it is not there, so a
/// folder that cannot be searched keeps its own error; an installed one only when it is seen.
std::filesystem::path folderToPlay(const std::filesystem::path& workingFolder,
                                   const std::filesystem::path& installedData);
