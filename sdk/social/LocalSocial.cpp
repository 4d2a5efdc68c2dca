/*
 * Logs each call and keeps the last settings for the accessors to read back. Init only queues its
 * callback and requests the scripted start. Update asks whether that start is due and, once it is,
 * runs the queue.
 */
#include "sdk/social/LocalSocial.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace Sdk {

LocalSocial::LocalSocial(EventLog& log, Clock gameTime, SocialScript script)
    : log_(log), gameTime_(std::move(gameTime)), script_(script) {}

void LocalSocial::Init(std::function<void()> onInitComplete) {
    Record("init");
    if (onInitComplete) waiting_.push_back(std::move(onInitComplete));
    start_.Request(gameTime_(), script_.initDelay);
}

void LocalSocial::SetAutoLogAppEventsEnabled(bool enabled) {
    Record("set_auto_log_app_events_enabled", {{"enabled", enabled}});
    autoLog_ = enabled;
}

void LocalSocial::ActivateApp() { Record("activate_app"); }

void LocalSocial::SetDataProcessingOptions(const std::vector<std::string>& options) {
    Record("set_data_processing_options", {{"options", options}});
    options_ = options;
}

void LocalSocial::SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                           int state) {
    Record("set_data_processing_options",
           {{"options", options}, {"country", country}, {"state", state}});
    options_ = options;
}

void LocalSocial::Update() {
    // Read before Due(), so that completion is logged only by the Update that reaches it.
    bool wasDone = start_.done();
    if (!start_.Due(gameTime_())) return;
    if (!wasDone) Record("on_init_complete");
    // Emptied before the loop, so a callback that calls Init queues for the next Update.
    auto waiting = std::exchange(waiting_, {});
    for (auto& fn : waiting) fn();
}

}  // namespace Sdk
