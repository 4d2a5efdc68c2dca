/*
 * Appends each accepted line to a list, then passes it to the sink; the queries scan that list for
 * a substring.
 */
#include "engine/platform/Log.h"

namespace Engine {

void Log::Add(LogLevel level, std::string text) {
    if (!enabled && level == LogLevel::Info) return;
    lines_.push_back({level, std::move(text)});
    if (sink) sink(lines_.back());
}

bool Log::Contains(const std::string& fragment) const { return Count(fragment) > 0; }

// A line holding the fragment twice counts once.
size_t Log::Count(const std::string& fragment) const {
    size_t n = 0;
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace Engine
