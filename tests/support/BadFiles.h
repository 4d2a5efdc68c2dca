#pragma once
// Things that stand at a file's path without being a readable file of that kind, for the tests of
// every reader of outside input.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TestSupport {

struct BadFile {
    const char* name;  // what the reader's line says it is
    // Puts it at `path` (whose folder exists); `limit` is the reader's size limit.
    void (*plant)(const std::string& path, size_t limit);
};

// A device, a pipe with no writer, a folder, a link to itself and a regular file one byte over
// the limit.
inline const std::vector<BadFile>& BadFiles() {
    static const std::vector<BadFile> kinds{
        {"a character device",
         [](const std::string& p, size_t) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a named pipe", [](const std::string& p, size_t) { ::mkfifo(p.c_str(), 0644); }},
        {"a directory", [](const std::string& p, size_t) { std::filesystem::create_directory(p); }},
        {"unreadable (Too many levels of symbolic links)",
         [](const std::string& p, size_t) { std::filesystem::create_symlink(p, p); }},
        {"larger than",
         [](const std::string& p, size_t limit) {
             std::ofstream(p, std::ios::binary) << '{';
             std::filesystem::resize_file(p, limit + 1);  // sparse: cheap at any limit
         }},
    };
    return kinds;
}

}  // namespace TestSupport
