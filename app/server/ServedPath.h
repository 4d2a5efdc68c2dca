#pragma once
// Maps a request path of the local server onto a file under its root folder.
#include <filesystem>
#include <optional>
#include <string_view>

namespace Loopback {

// The file that serves `urlPath` (decoded, without query) under `root` (absolute and canonical);
// a path ending in "/" names that folder's "index.json". None when the path is malformed (no
// leading "/", empty, "." or ".." segments, backslashes, NUL) or leads out of the root, symbolic
// links included. The file need not exist.
std::optional<std::filesystem::path> ResolveServedPath(const std::filesystem::path& root,
                                                       std::string_view urlPath);

}  // namespace Loopback
