/*
 * Turns game events into JSON objects and hands each one, with its event name, to the engine's
 * analytics service. Most senders only list their pairs and leave the rest to Send, which builds
 * the object and refuses a repeated key; the remote-setting sender goes straight to the service
 * because its caller brings the finished object. No state is kept between calls, and without a
 * current Services registry an event is dropped silently.
 */
#include "game/analytics/EngineAnalyticsService.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/data/SaveDataUtil.h"
#include "sdk/common/Services.h"

namespace Hollowmere {

namespace {
constexpr const char* kDlVersion = "dl_version";
}

void EngineAnalyticsService::Send(
    const std::string& name, std::initializer_list<std::pair<std::string, Sdk::EventData>> pairs) {
    // Starting from an explicit object makes an empty pair list go out as {} instead of JSON null.
    Sdk::EventData data = Sdk::EventData::object();
    for (const auto& [key, value] : pairs) {
        // Must run before the assignment below, which would overwrite the first value unnoticed.
        // The return gives up the whole event, including the pairs already copied.
        if (data.contains(key)) {
            if (Engine::World* world = Engine::World::Current())
                world->log().Error("Engine analytics event " + name + " not sent: key " + key +
                                   " given twice");
            return;
        }
        data[key] = value;
    }
    if (Sdk::Services* services = Sdk::Services::Current())
        services->engineAnalytics().CustomEventWithData(name, data);
}

void EngineAnalyticsService::SendLevelStartEvent(int levelNum) {
    Send("level_start", {{"level_index", levelNum}, {kDlVersion, SaveDataUtil::DownloadVersion()}});
}

void EngineAnalyticsService::SendLevelEndEvent(int levelNum) {
    Send("level_complete",
         {{"level_index", levelNum}, {kDlVersion, SaveDataUtil::DownloadVersion()}});
}

// The reward type is itself a key: "coin" with 3 gives {"coin": 3, "dl_version": ...}.
void EngineAnalyticsService::SendWatchRewardEnvent(const std::string& rewardType, int watchNum) {
    Send("watch_reward", {{rewardType, watchNum}, {kDlVersion, SaveDataUtil::DownloadVersion()}});
}

void EngineAnalyticsService::SendGameStartEvent(int levelNum, const std::string& modeName) {
    Send("game_start", {{"stage_no", levelNum}, {"game_mode", modeName}});
}

void EngineAnalyticsService::SendGameEndEvent(const std::string& modeName) {
    Send("game_end", {{"game_mode", modeName}});
}

// The version comes from the argument, not from SaveDataUtil as in the other events.
void EngineAnalyticsService::SendDownloadVersionEvent(const std::string& versionStr) {
    Send(kDlVersion, {{kDlVersion, versionStr}});
}

void EngineAnalyticsService::SendWatchInterstitialEvent(int stageNumber) {
    Send("watch_interstitial",
         {{"stage_no", stageNumber}, {kDlVersion, SaveDataUtil::DownloadVersion()}});
}

void EngineAnalyticsService::SendRemoteSettingEvent(const Sdk::EventData& remoteSettingDic) {
    if (Sdk::Services* services = Sdk::Services::Current())
        services->engineAnalytics().CustomEventWithData("remote_setting", remoteSettingDic);
}

}  // namespace Hollowmere
