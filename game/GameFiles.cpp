// GameFiles: config.txt, level.txt and par.txt, read and checked together before a game is built.
#include "game/GameFiles.h"

#include "assets/DataFile.h"
#include "diagnostics/DataError.h"
#include "game/ParFile.h"

#include <sys/stat.h>

namespace
{

/// The image's path in `folder`, or in `imageFolder` when there is one and nothing at all goes
/// by the name in `folder` (a broken link is the hole's own, and is reported as such).
std::string imagePath(const std::string& folder, const std::string& imageFolder,
                      const std::string& name)
{
    const std::string own = pathInFolder(folder, name);
    struct stat status;
    if (imageFolder.empty() || lstat(own.c_str(), &status) == 0)
    {
        return own;
    }
    return pathInFolder(imageFolder, name);
}

} // namespace

GameFiles readGameFiles(const std::string& folder, const std::string& imageFolder)
{
    GameFiles files;
    files.folder = folder;
    files.imageFolder = imageFolder;
    files.config = readConfigFile(pathInFolder(folder, "config.txt"));
    files.level = readLevelFile(pathInFolder(folder, "level.txt"), files.config.tolerance);
    try
    {
        files.par = readParFile(pathInFolder(folder, "par.txt"));
    }
    catch (const DataError& error)
    {
        files.parProblem = error.what();
    }
    files.ballImage = imagePath(folder, imageFolder, "ball.bmp");
    files.clubImage = imagePath(folder, imageFolder, "club.bmp");
    files.skyImage = imagePath(folder, imageFolder, "sky.bmp");
    files.grassImage = imagePath(folder, imageFolder, "grass.bmp");
    return files;
}
