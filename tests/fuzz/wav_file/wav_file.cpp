// A sound file of any bytes. A RIFF file judged whole must no longer be once its last byte is cut.
#include <cstdint>
#include <string>

#include "engine/audio/SoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!Engine::WavProblem(bytes).empty() || size < 12 || bytes.compare(0, 4, "RIFF") != 0 ||
        bytes.compare(8, 4, "WAVE") != 0)
        return 0;
    const uint32_t riffSize = static_cast<uint32_t>(data[4]) | static_cast<uint32_t>(data[5]) << 8 |
                              static_cast<uint32_t>(data[6]) << 16 |
                              static_cast<uint32_t>(data[7]) << 24;
    if (uint64_t{riffSize} + 8 == size && Engine::WavProblem(bytes.substr(0, size - 1)).empty())
        __builtin_trap();
    return 0;
}
