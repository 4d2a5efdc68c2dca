#include "sdk/common/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/storage/AtomicFile.h"

namespace Sdk {

namespace {

// Whether the file at `path` is not empty and its last byte is not a line end.
bool EndsMidLine(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    char last = '\n';
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const bool cut = size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
    ::close(fd);
    return cut;
}

}  // namespace

LogArg Secret(std::string name, nlohmann::ordered_json value) {
    return {std::move(name), std::move(value), true};
}

EventLog::EventLog(const std::string& folder, Clock realTime, Engine::Log* log)
    : realTime_(std::move(realTime)), log_(log) {
    if (folder.empty()) return;
    path_ = folder + "/" + kFileName;
    if (!Engine::EnsureDirectory(folder)) {
        Fail("cannot create " + folder);
        return;
    }
    // O_NONBLOCK: a pipe at the path would otherwise hold the start until something reads it.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) {
        Fail(errno == ENXIO ? "it is a named pipe" : std::strerror(errno));
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        Fail("it is not a regular file");
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // A kill or a full disk can cut the last line short; this run's first line must not be
    // glued to it.
    if (EndsMidLine(path_)) {
        if (log_) log_->Warning("SDK event log " + path_ + ": the last line was cut short");
        WriteAll("\n");
    }
}

std::vector<nlohmann::ordered_json> EventLog::ReadFile(const std::string& path, Engine::Log* log) {
    std::vector<nlohmann::ordered_json> entries;
    std::optional<std::string> text = Engine::ReadFile(path, Engine::kMaxEventLogBytes, log);
    if (!text) return entries;
    size_t broken = 0;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        auto entry = nlohmann::ordered_json::parse(rest.substr(0, end), nullptr, false);
        if (entry.is_object())
            entries.push_back(std::move(entry));
        else
            ++broken;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    if (broken > 0 && log)
        log->Warning("SDK event log " + path + ": " + std::to_string(broken) +
                     " broken line(s) skipped");
    return entries;
}

EventLog::~EventLog() {
    if (fd_ >= 0) ::close(fd_);
}

void EventLog::Record(std::string_view sdk, std::string_view call,
                      const std::vector<LogArg>& args) {
    nlohmann::ordered_json entry;
    entry["t"] = realTime_ ? realTime_() : 0.0;
    entry["sdk"] = sdk;
    entry["call"] = call;
    for (const LogArg& a : args)
        entry[a.name] = a.secret && !a.value->is_null() ? nlohmann::ordered_json("***") : *a.value;
    // Text from outside (a remote test name, say) may not be valid UTF-8; it must not throw here.
    std::string line = entry.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Append(line);
    lines_.push_back(std::move(line));
    // With the file holding every line, memory keeps only a recent window, so a long run does not
    // grow; trimmed in halves so a line costs O(1) on average.
    if (fd_ >= 0 && lines_.size() > 2 * kKeptInMemory) {
        const auto drop = static_cast<std::ptrdiff_t>(lines_.size() - kKeptInMemory);
        lines_.erase(lines_.begin(), lines_.begin() + drop);
    }
}

std::vector<nlohmann::ordered_json> EventLog::Find(std::string_view sdk,
                                                   std::string_view call) const {
    // Parsed on demand: only checks ask, and parsed objects would cost the window several times
    // what its lines do.
    std::vector<nlohmann::ordered_json> found;
    for (const std::string& line : lines_) {
        nlohmann::ordered_json e = nlohmann::ordered_json::parse(line);
        if (e.at("sdk").get_ref<const std::string&>() == sdk &&
            e.at("call").get_ref<const std::string&>() == call)
            found.push_back(std::move(e));
    }
    return found;
}

void EventLog::Append(const std::string& line) { WriteAll(line + "\n"); }

void EventLog::WriteAll(const std::string& text) {
    if (fd_ < 0) return;
    // One write per line keeps lines whole for a reader; loop only over short writes.
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fail(std::strerror(errno));
            ::close(fd_);
            fd_ = -1;
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void EventLog::Fail(const std::string& what) {
    if (log_) log_->Warning("SDK event log " + path_ + " not written: " + what);
}

}  // namespace Sdk
