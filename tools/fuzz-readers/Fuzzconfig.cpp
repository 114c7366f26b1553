// Fuzz target: config.txt's reader must turn any text into values or one DataError, and the
// writer must give back, to the bit, every config the reader takes.
#include "diagnostics/DataError.h"
#include "game/ConfigWriter.h"
#include "game/GameConfig.h"

#include <array>
#include <cstring>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::array<float, ConfigNumber::kCount> read{};
    try
    {
        read = readConfig(in, "config.txt").numbers();
    }
    catch (const DataError&)
    {
        return 0;
    }
    // Written and read again, it must be read, and to the same floats: a DataError here
    // escapes, and the fuzzer reports it.
    const std::array<float, ConfigNumber::kCount> again =
        readConfigText(ConfigWriter::text(GameConfig::fromNumbers(read)), "config.txt").numbers();
    if (std::memcmp(read.data(), again.data(), sizeof read) != 0)
    {
        __builtin_trap();
    }
    return 0;
}
