// Fuzz target: level.txt's reader must turn any text into a course or one DataError.
#include "diagnostics/DataError.h"
#include "game/Level.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try
    {
        readLevel(in, "level.txt");
    }
    catch (const DataError&)
    {
    }
    return 0;
}
