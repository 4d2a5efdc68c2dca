#pragma once
// Settings of the launch kept out of code: the ad-mediation SDK key (never logged) and the root
// of the tracking endpoint, "https://{0}" with {0} the developer's domain; a run may point it at
// the local server ("http://127.0.0.1:8080"). Load it with Load(world); a caller that changes a
// field keeps the returned pointer so the cached asset keeps the change.
#include <memory>
#include <string>

#include "engine/scene/Resources.h"

namespace Engine {
class World;
}

namespace Zu::Kesh {

class LaunchSettings : public Engine::Asset {
  public:
    static constexpr const char* kResourceName = "data/LaunchSettings";
    static constexpr const char* kDefaultTrackingRoot = "https://{0}";

    std::string adMediationSdkKey;
    std::string trackingRoot = kDefaultTrackingRoot;

    // The world's asset; none (after one log line) when it is missing or malformed.
    static std::shared_ptr<LaunchSettings> Load(Engine::World& world);
    // The ad-mediation SDK key of the current world's settings; "" when there are none.
    static std::string AdMediationSdkKey();
    // Whether `root` is an http(s) address with a host and no path, query or fragment ("{0}"
    // counts as a host).
    static bool IsUsableRoot(const std::string& root);

    void BindFields(Engine::FieldReader& r) override;
};

}  // namespace Zu::Kesh
