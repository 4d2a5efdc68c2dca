#pragma once
// What the game told the outside SDKs, one JSON object per line in "sdk_events.jsonl" under the
// persistent data folder:
//   {"t":12.5,"sdk":"product_analytics","call":"add_design_event","event_id":"use_glass"}
// "t" is engine real time in seconds. Lines are appended with one write each on a descriptor
// opened with O_APPEND, so a reader sees whole lines as soon as they are recorded; the file grows
// across runs. Keys, receipts and identifiers are written as "***": the stand-in marks them.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonBox.h"
#include "engine/platform/Log.h"
#include "sdk/common/Clock.h"

namespace Sdk {

// One argument of a recorded call. Names "t", "sdk" and "call" are taken by the line itself.
struct LogArg {
    std::string name;
    Engine::JsonBox value;  // an nlohmann::ordered_json
    bool secret = false;
};

// An argument that is never written in clear: "***", or null when there is no value at all.
LogArg Secret(std::string name, nlohmann::ordered_json value);

class EventLog {
  public:
    static constexpr const char* kFileName = "sdk_events.jsonl";
    // Lines kept in memory at least, newest, while a file holds them all.
    static constexpr size_t kKeptInMemory = 4096;

    // Appends to "<folder>/sdk_events.jsonl" (creating the folder); an empty folder keeps the
    // lines in memory only. A file that cannot be opened or written is reported once to `log`
    // and the lines stay in memory.
    EventLog(const std::string& folder, Clock realTime, Engine::Log* log = nullptr);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Records one call of `sdk` with its arguments, in order, secrets masked.
    void Record(std::string_view sdk, std::string_view call, const std::vector<LogArg>& args = {});

    // The recorded lines as written (no trailing newline), oldest first: every one when the log is
    // memory only, else at least the newest kKeptInMemory (the file has them all).
    const std::vector<std::string>& lines() const { return lines_; }
    // The recorded objects of one call of one SDK among lines(), oldest first.
    std::vector<nlohmann::ordered_json> Find(std::string_view sdk, std::string_view call) const;
    // The file written to; "" when the log is memory only.
    const std::string& path() const { return path_; }
    // The objects of the event log file at `path`, oldest first (none when it cannot be read). A
    // line that is not a JSON object (cut by a kill) is skipped; one warning to `log` counts them.
    static std::vector<nlohmann::ordered_json> ReadFile(const std::string& path,
                                                        Engine::Log* log = nullptr);
    // The engine log given at construction (may be null), for stand-ins to report bad data.
    Engine::Log* engineLog() const { return log_; }

  private:
    void Append(const std::string& line);
    void WriteAll(const std::string& text);
    void Fail(const std::string& what);

    std::string path_;
    Clock realTime_;
    Engine::Log* log_;
    int fd_ = -1;
    std::vector<std::string> lines_;
};

}  // namespace Sdk
