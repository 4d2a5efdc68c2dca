#pragma once
// Advertisement unit and slot identifiers for both platforms, the banner background colour and
// the install-attribution key. The values live in the build's data asset, never in code, and are
// never written to the log.
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Resources.h"

namespace Marrowby::Data {

class AppConfig : public Engine::Asset {
  public:
    std::string AppLovinBannerAdUnitId_iOS;
    std::string AppLovinBannerAdUnitId_Android;
    std::string AppLovinInterstitialAdUnitId_iOS;
    std::string AppLovinInterstitialAdUnitId_Android;
    std::string AppLovinRewardedAdUnitId_iOS;
    std::string AppLovinRewardedAdUnitId_Android;
    std::string AppLovinMRECUnitId_iOS;
    std::string AppLovinMRECUnitId_Android;
    glm::vec4 AppLovinBannerBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};  // rgba, 0 to 1
    std::string TenjinApiKey;
    std::string AmazonAppID_iOS;
    std::string AmazonAppID_Android;
    std::string AmazonBannerSlotId_iOS;
    std::string AmazonBannerSlotId_Android;
    std::string AmazonInterstitialSlotId_iOS;
    std::string AmazonInterstitialSlotId_Android;
    std::string AmazonRewardedSlotId_iOS;
    std::string AmazonRewardedSlotId_Android;
    std::string AmazonRectangleSlotId_iOS;
    std::string AmazonRectangleSlotId_Android;

    // Reads every field above by its own name.
    void BindFields(Engine::FieldReader& r) override;
};

}  // namespace Marrowby::Data
