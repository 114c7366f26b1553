// Fuzz target: config.txt's reader must turn any text into values or one DataError.
#include "diagnostics/DataError.h"
#include "game/GameConfig.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try
    {
        readConfig(in, "config.txt");
    }
    catch (const DataError&)
    {
    }
    return 0;
}
