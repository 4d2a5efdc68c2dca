#pragma once
// Crash-safe whole-file writes. A kill at any instant during a write leaves either the old content
// or the new one at the path, never a mix. Reads are FileRead's.
#include <string>

#include "engine/storage/FileRead.h"

namespace Engine {

// Replaces the file at `path` with `content`: writes a temporary file of its own,
// "<path>.<pid>-<n>.tmp", in the same folder, syncs it, renames it over the target and syncs the
// folder; the last rename wins when two writers race. On failure the
// old file is untouched, `*error` (when given) says why, and false is returned.
bool WriteFileAtomic(const std::string& path, const std::string& content,
                     std::string* error = nullptr);

// Whether something (file, folder or link) exists at `path`.
bool PathExists(const std::string& path);

// Renames the file at `path` to the first free "<path>.<tag>-<n>" (n from 1) and gives the new
// path, or "" when the rename failed. Never replaces an existing file.
std::string MoveAside(const std::string& path, const std::string& tag = "unreadable");

// Removes the "<name>.tmp" files a write killed midway left in `folder` (those whose writing
// process no longer runs); gives how many.
size_t RemoveStaleTemps(const std::string& folder);

// Creates the folder and its parents when missing; true when the folder exists afterwards.
bool EnsureDirectory(const std::string& path);

// Deletes the file at `path`; true when nothing is left there (also when it was already missing).
bool RemoveFile(const std::string& path);

}  // namespace Engine
