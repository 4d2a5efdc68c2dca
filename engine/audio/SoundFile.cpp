/*
 * Reads a sound file whole and refuses a WAV whose chunks do not add up. ReadSoundFile passes the
 * bytes to WavProblem, which walks the chunk headers without decoding any sound; bytes without the
 * RIFF and WAVE tags pass unchecked.
 */
#include "engine/audio/SoundFile.h"

#include <cstdint>

#include "engine/platform/Log.h"
#include "engine/storage/FileRead.h"

namespace Engine {
namespace {

uint32_t Le32(std::string_view b, size_t at) {
    // Through unsigned char first: where char is signed, a byte of 0x80 or more would fill the
    // higher bits with ones.
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::string Truncated(uint64_t want, size_t have) {
    return "a truncated WAV file (" + std::to_string(have) + " of " + std::to_string(want) +
           " bytes)";
}

}  // namespace

std::string WavProblem(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return "";
    // The size field leaves out its own 4 bytes and the tag's: 9738 there promises 9746 bytes. 64
    // bits keep a size near 4 GiB from wrapping.
    const uint64_t riffEnd = uint64_t{Le32(bytes, 4)} + 8;
    if (riffEnd > bytes.size()) return Truncated(riffEnd, bytes.size());
    bool format = false;
    for (uint64_t at = 12; at + 8 <= riffEnd;) {
        const std::string_view id = bytes.substr(static_cast<size_t>(at), 4);
        const uint64_t end = at + 8 + Le32(bytes, static_cast<size_t>(at) + 4);
        if (end > riffEnd) return Truncated(end, static_cast<size_t>(riffEnd));
        if (id == "fmt ") format = true;
        if (id == "data") return format ? "" : "a WAV file with its data before its format";
        // A chunk ending at 45 puts the next at 46.
        at = end + (end & 1);  // chunks are padded to an even length
    }
    return format ? "a WAV file without a data chunk" : "a WAV file without a format chunk";
}

std::optional<std::string> ReadSoundFile(const std::string& path, Log* log) {
    std::optional<std::string> bytes = ReadFile(path, kMaxSoundFileBytes, log);
    if (!bytes) return std::nullopt;
    if (std::string problem = WavProblem(*bytes); !problem.empty()) {
        if (log) log->Warning("Not read: " + path + " is " + problem);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace Engine
