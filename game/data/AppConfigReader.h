#pragma once
// The one reader of the AppConfig data asset of each world, created on first use. It hands out the
// Android identifiers, loading the asset on first need and again whenever the loaded one has been
// released.
#include <memory>
#include <string>

#include "game/data/AppConfig.h"

namespace Engine {
class World;
}

namespace Marrowby::Data {

class AppConfigReader {
  public:
    static constexpr const char* kAssetName = "data/AppConfig";

    // The current world's reader (outside any world, one that reads nothing).
    static AppConfigReader* Instance();
    // The reader of `world`; reach it through Instance().
    explicit AppConfigReader(Engine::World& world) : world_(&world) {}

    // The loaded asset; none (after one log line) when the build's asset is missing or unreadable.
    std::shared_ptr<const AppConfig> Config();

    // Each gives the Android member of its field pair ("" when there is no asset).
    std::string AppLovinBannerAdUnitId();
    std::string AppLovinInterstitialAdUnitId();
    std::string AppLovinRewardedAdUnitId();
    std::string AppLovinMRECUnitId();
    std::string AmazonAppId();
    std::string AmazonBannerSlotId();
    std::string AmazonInterstitialSlotId();
    std::string AmazonRewardedSlotId();
    std::string AmazonRectangleSlotId();
    // The install-attribution key ("" when there is no asset).
    std::string TenjinApiKey();

  private:
    explicit AppConfigReader(std::nullptr_t) : world_(nullptr) {}
    std::shared_ptr<AppConfig> Load();
    template <class F>
    std::string Field(F field) {
        auto config = Config();
        return config ? (*config).*field : std::string();
    }

    Engine::World* world_;
    // Held weakly: the resource cache owns the asset, so a release or a new world reloads it.
    std::weak_ptr<AppConfig> _mConfig;
    // One log line per failure, not one per identifier read.
    bool failureReported_ = false;
};

}  // namespace Marrowby::Data
