// GameFiles: config.txt and level.txt, read and checked together before a game is built.
#include "game/GameFiles.h"

GameFiles readGameFiles()
{
    GameFiles files;
    files.config = readConfigFile("config.txt");
    files.level = readLevelFile("level.txt", files.config.tolerance);
    return files;
}
