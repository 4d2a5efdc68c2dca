#pragma once
// The game's custom events for the engine's analytics service. Most carry the stored
// first-download version under "dl_version".
#include <initializer_list>
#include <string>
#include <utility>

#include "sdk/engine_services/EngineAnalytics.h"

namespace Hollowmere {

class EngineAnalyticsService {
  public:
    // "level_start": level_index, dl_version.
    static void SendLevelStartEvent(int levelNum);
    // "level_complete": level_index, dl_version.
    static void SendLevelEndEvent(int levelNum);
    // "watch_reward": rewardType -> watchNum, dl_version. A rewardType of "dl_version" sends
    // nothing.
    static void SendWatchRewardEnvent(const std::string& rewardType, int watchNum);
    // "game_start": stage_no, game_mode.
    static void SendGameStartEvent(int levelNum, const std::string& modeName);
    // "game_end": game_mode.
    static void SendGameEndEvent(const std::string& modeName);
    // "dl_version": dl_version -> versionStr.
    static void SendDownloadVersionEvent(const std::string& versionStr);
    // "watch_interstitial": stage_no, dl_version.
    static void SendWatchInterstitialEvent(int stageNumber);
    // "remote_setting": the given object unchanged.
    static void SendRemoteSettingEvent(const Sdk::EventData& remoteSettingDic);

  private:
    // Sends `name` with the pairs in order; a repeated key fails the call with one log line.
    static void Send(const std::string& name,
                     std::initializer_list<std::pair<std::string, Sdk::EventData>> pairs);
};

}  // namespace Hollowmere
