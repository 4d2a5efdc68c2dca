#pragma once
// Custom events of the engine's analytics service, plus game hooks that the game leaves empty.
#include <optional>
#include <string>
#include <vector>

#include "sdk/engine_services/EngineAnalytics.h"

namespace VantorLib::Helper {

class EngineAnalyticsHelper {
  public:
    // The game hooks: none of them sends anything.
    static void StartGame(int) {}
    static void FinishGame(int) {}
    static void ClearGame(int, int) {}
    static void FailGame(int) {}
    static void QuitGame(int) {}

    // A custom event `name`; with the one pair key -> value, or without data when either is none
    // (a JSON null counts as none).
    static void SendEvent(const std::string& name, const std::optional<std::string>& key,
                          const Sdk::EventData& value);
    // A custom event `name` with keys[i] -> values[i] for every key (a repeated key keeps the last
    // value). Nothing is sent, after one log line, when there are fewer values than keys.
    static void SendEvent(const std::string& name, const std::vector<std::string>& keys,
                          const std::vector<Sdk::EventData>& values);
};

}  // namespace VantorLib::Helper
