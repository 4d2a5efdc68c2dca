#pragma once
// Reading a sound file for a player: the engine's file read, then a check that a WAV file holds
// all the sound its header promises (a decoder plays a cut one short without a word).
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Log;

// "" when `bytes` are no RIFF WAVE file or a whole one; otherwise what is wrong with it, as
// "a truncated WAV file (4096 of 9746 bytes)" or "a WAV file without a data chunk".
std::string WavProblem(std::string_view bytes);

// The bytes of the sound file at `path`; none when it is missing, not a regular file, beyond
// kMaxSoundFileBytes or a WAV file with a WavProblem, with one warning line to `log` (when given)
// naming the file and what it is.
std::optional<std::string> ReadSoundFile(const std::string& path, Log* log);

}  // namespace Engine
