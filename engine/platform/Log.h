#pragma once
// The debug log: lines are kept so tests and the headless run can read them.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    // While disabled only warnings and errors are recorded (the game leaves it on only in
    // development builds); those always matter.
    bool enabled = true;
    // Called for every recorded line, e.g. to echo it to the console.
    std::function<void(const LogLine&)> sink;

    // Records one line at its level and hands it to the sink; an info line is dropped while the
    // log is disabled.
    void Info(std::string text) { Add(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Add(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Add(LogLevel::Error, std::move(text)); }

    // Every line recorded since the start or the last Clear, oldest first.
    const std::vector<LogLine>& lines() const { return lines_; }
    // Whether any recorded line holds `fragment`, and how many do.
    bool Contains(const std::string& fragment) const;
    size_t Count(const std::string& fragment) const;
    // Forgets the recorded lines (the sink has had them).
    void Clear() { lines_.clear(); }

  private:
    void Add(LogLevel level, std::string text);
    std::vector<LogLine> lines_;
};

}  // namespace Engine
