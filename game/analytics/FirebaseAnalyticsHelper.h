#pragma once
// Sender of the second analytics service; the game ships without that service, so both do nothing.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace VantorLib::Helper {

class FirebaseAnalyticsHelper {
  public:
    // Does nothing.
    static void SendEvent(const std::string&, const std::string&, const nlohmann::ordered_json&) {}
    // Does nothing.
    static void SendEvent(const std::string&, const std::vector<std::string>&,
                          const std::vector<nlohmann::ordered_json>&) {}
};

}  // namespace VantorLib::Helper
