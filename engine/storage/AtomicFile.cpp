#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

std::string ParentFolder(const std::string& path) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    // A bare name such as "prefs.db" has an empty parent, which open() would reject, so the
    // current folder stands in.
    return parent.empty() ? "." : parent;
}

// Makes a rename or unlink in the folder survive a power cut. Some file systems cannot sync a
// folder; the change itself has happened by then, so that is not reported as a failure.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The error code is a parameter because clean-up calls may overwrite errno before the message is
// built. The result is false so that callers can return it directly.
bool Fail(std::string* error, const std::string& what, const std::string& path, int err) {
    if (error) *error = what + " " + path + ": " + std::strerror(err);
    return false;
}

// write() may accept less than asked: if it takes 4 of 10 bytes, p moves on by 4 and the loop
// offers the remaining 6. An interrupted call is simply repeated.
bool WriteAll(int fd, const std::string& content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// rename() that fails with EEXIST instead of replacing the target.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Other errors, EEXIST among them, leave errno set for MoveAside to examine.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system lacks the flag; a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

// "<path>.<pid>-<n>.tmp": two processes (or two writes) on one folder never share a temporary
// file, and the pid tells a leftover of a dead writer from the file of a live one.
std::string TempPathFor(const std::string& path) {
    static std::atomic<unsigned long> next{0};
    return path + "." + std::to_string(::getpid()) + "-" + std::to_string(next++) + ".tmp";
}

// Whether the temporary file `name` may belong to a write still running: its writer's process
// lives. A name without a pid (the form older builds wrote) has no live writer.
bool WriterMayLive(const std::string& name) {
    const std::string stem = std::filesystem::path(name).stem().string();  // "<path>.<pid>-<n>"
    const size_t dot = stem.rfind('.'), dash = stem.rfind('-');
    if (dot == std::string::npos || dash == std::string::npos || dash < dot) return false;
    const std::string pidText = stem.substr(dot + 1, dash - dot - 1);
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos ||
        pidText.size() > 9)
        return false;
    const auto pid = static_cast<pid_t>(std::stol(pidText));
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const std::string& content, std::string* error) {
    const std::string temp = TempPathFor(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Fail(error, "cannot create", temp, errno);
    if (!WriteAll(fd, content) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, "cannot write", temp, err);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot write", temp, err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot replace", path, err);
    }
    ::unlink((path + ".tmp").c_str());  // the shared name older builds wrote, left by a kill
    SyncFolder(ParentFolder(path));
    return true;
}

bool PathExists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a link whose target is missing still counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

std::string MoveAside(const std::string& path, const std::string& tag) {
    for (int n = 1; n <= 10000; ++n) {
        std::string candidate = path + "." + tag + "-" + std::to_string(n);
        if (RenameNoReplace(path, candidate)) {
            SyncFolder(ParentFolder(path));
            return candidate;
        }
        // Only a taken name is worth another number; any other error would recur.
        if (errno != EEXIST) return "";
    }
    return "";
}

bool EnsureDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Asks for the end state, because create_directories also returns false when the folder was
    // already there.
    return std::filesystem::is_directory(path, ec);
}

bool RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0) {
        SyncFolder(ParentFolder(path));
        return true;
    }
    return errno == ENOENT;
}

size_t RemoveStaleTemps(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    size_t removed = 0;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".tmp" && it->is_regular_file(ec) &&
            !WriterMayLive(it->path().filename().string()))
            stale.push_back(it->path());
    for (const fs::path& p : stale)
        if (fs::remove(p, ec)) ++removed;
    return removed;
}

}  // namespace Engine
