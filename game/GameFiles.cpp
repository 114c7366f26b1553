// GameFiles: config.txt, level.txt and par.txt, read and checked together before a game is built.
#include "game/GameFiles.h"

#include "diagnostics/DataError.h"
#include "game/ParFile.h"

GameFiles readGameFiles()
{
    GameFiles files;
    files.config = readConfigFile("config.txt");
    files.level = readLevelFile("level.txt", files.config.tolerance);
    try
    {
        files.par = readParFile("par.txt");
    }
    catch (const DataError& error)
    {
        files.parProblem = error.what();
    }
    return files;
}
