#pragma once
// The one way outside input is read from a file. It opens without blocking, takes only regular
// files and stops at the caller's limit while it reads, so a pipe, a device, a folder or a file
// grown past any real one is bad input rather than a hang or an exhausted memory.
#include <cstddef>
#include <optional>
#include <string>

namespace Engine {

class Log;

// Limits fitted to each kind of file, far above any real one.
inline constexpr size_t kMaxTextFileBytes = 64u << 20;   // scenes, tables, templates, scripts
inline constexpr size_t kMaxSaveFileBytes = 1u << 20;    // save files, the tuning cache
inline constexpr size_t kMaxEventLogBytes = 256u << 20;  // the SDK event log
inline constexpr size_t kMaxImageFileBytes = 64u << 20;  // sprites
inline constexpr size_t kMaxSoundFileBytes = 64u << 20;  // sound effects and music

// What one read found.
struct FileRead {
    std::optional<std::string> text;  // the whole content, when read
    bool missing = false;             // nothing at the path (no line is due for that)
    // When neither read nor missing, what the file is: "a directory", "a named pipe", "larger
    // than 1048576 bytes", "unreadable (Permission denied)", ...
    std::string problem;
};

// Reads the regular file at `path` whole, refusing anything else and stopping once more than
// `limit` bytes have come in. Never blocks on a pipe or a device.
FileRead ReadRegularFile(const std::string& path, size_t limit);

// ReadRegularFile's text; for something at the path that could not be read, one warning line to
// `log` (when given) naming the file and what it was. None when missing or not read.
std::optional<std::string> ReadFile(const std::string& path, size_t limit = kMaxTextFileBytes,
                                    Log* log = nullptr);

// What stands at `path` when it is neither a regular file (or a link to one) nor absent, in
// FileRead::problem's words; "" otherwise. Looks without opening, so a pipe never blocks it.
std::string IrregularFile(const std::string& path);

// The warning line ReadFile gives for `read`, e.g. "Not read: /d/save.json is a named pipe".
std::string DescribeUnread(const std::string& path, const FileRead& read);

}  // namespace Engine
