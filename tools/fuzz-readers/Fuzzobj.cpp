// Fuzz target: the OBJ import must turn any text into a level the game reads, or refuse it
// with its reasons, and never crash, hang or read a byte beyond its input.
#include "diagnostics/DataError.h"
#include "game/Level.h"
#include "toolkit/ObjImport.h"

#include <cstdlib>
#include <sstream>
// With TINYOBJLOADER_IMPLEMENTATION, set by the build: the library's code is built here, so
// that the fuzzer instruments it and follows its branches too.
#include <tiny_obj_loader.h>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    std::vector<std::string> messages;
    TriangleOrigins origins;
    // In a folder that does not exist, so that no material file is ever read from disk.
    const std::optional<Level> level =
        importObjText(std::string(reinterpret_cast<const char*>(data), size),
                      "no-such-folder/hole.obj", ImportOptions{}, messages, origins);
    if (level)
    {
        // What the import accepts, the game reads: a level it refuses would be a fault here.
        std::istringstream written(levelText(*level));
        try
        {
            readLevel(written, "level.txt");
        }
        catch (const DataError&)
        {
            std::abort();
        }
    }
    return 0;
}
