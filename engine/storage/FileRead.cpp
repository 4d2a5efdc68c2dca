/*
 * Turns whatever stands at a path into one of three outcomes: the whole text, a missing flag, or a
 * phrase saying what is there instead. ReadRegularFile does the work on one open descriptor, and
 * ReadFile wraps it, logging the phrase and passing on just the text. IrregularFile gives the same
 * phrases from the path alone, without opening it.
 */
#include "engine/storage/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/platform/Log.h"

namespace Engine {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string Unreadable(int err) { return std::string("unreadable (") + std::strerror(err) + ")"; }

FileRead Problem(std::string what) {
    FileRead r;
    r.problem = std::move(what);
    return r;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, size_t limit) {
    // O_NONBLOCK: opening a pipe with no writer would otherwise wait for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) {  // nothing there, or a file where a folder is
            FileRead r;
            r.missing = true;
            return r;
        }
        return Problem(Unreadable(err));
    }
    // Closes the descriptor on every return below, after the returned problem has been built, so
    // close() cannot disturb the errno it reports.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Problem(Unreadable(errno));
    // Judged on the open descriptor, so the file checked is the one read even if the path is
    // replaced meanwhile.
    if (!S_ISREG(st.st_mode)) return Problem(KindOf(st.st_mode));
    const std::string tooLarge = "larger than " + std::to_string(limit) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > limit) return Problem(tooLarge);
    // Sized from the file but read to its end, held to the limit: it may grow meanwhile.
    std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t got = 0;
    for (;;) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Problem(Unreadable(errno));
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
        if (got > limit) return Problem(tooLarge);
        // Keeps room for at least one more byte, since a zero-length read would pass for the end.
        // With limit 10 and a file growing from 4 bytes, the buffer goes 5, 10, 11; an eleventh
        // byte is refused above.
        if (got == text.size()) text.resize(std::min(got * 2, limit + 1));
    }
    text.resize(got);
    FileRead r;
    r.text = std::move(text);
    return r;
}

std::string IrregularFile(const std::string& path) {
    struct stat st {};
    // Follows links, so a dangling one counts as absent.
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? "" : Unreadable(errno);
    return S_ISREG(st.st_mode) ? "" : KindOf(st.st_mode);
}

std::string DescribeUnread(const std::string& path, const FileRead& read) {
    return "Not read: " + path + " is " + read.problem;
}

std::optional<std::string> ReadFile(const std::string& path, size_t limit, Log* log) {
    FileRead read = ReadRegularFile(path, limit);
    // An empty file still has a text, so it brings no warning.
    if (!read.text && !read.missing && log) log->Warning(DescribeUnread(path, read));
    return std::move(read.text);
}

}  // namespace Engine
