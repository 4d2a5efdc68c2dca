/*
 * Registers the asset class under the name "AppConfig" and ties its members to the keys of the
 * data asset. The values go into the members as the reader delivers them, with no check here;
 * AppConfigReader later hands them on.
 */
#include "game/data/AppConfig.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_ASSET(Marrowby::Data::AppConfig, "AppConfig");

namespace Marrowby::Data {

// Each key is spelled exactly like its member, and the suffixed ones come in iOS and Android
// pairs. An identifier added to the class needs a line here too, or the asset's value for it never
// reaches the member.
void AppConfig::BindFields(Engine::FieldReader& r) {
    r("AppLovinBannerAdUnitId_iOS", AppLovinBannerAdUnitId_iOS);
    r("AppLovinBannerAdUnitId_Android", AppLovinBannerAdUnitId_Android);
    r("AppLovinInterstitialAdUnitId_iOS", AppLovinInterstitialAdUnitId_iOS);
    r("AppLovinInterstitialAdUnitId_Android", AppLovinInterstitialAdUnitId_Android);
    r("AppLovinRewardedAdUnitId_iOS", AppLovinRewardedAdUnitId_iOS);
    r("AppLovinRewardedAdUnitId_Android", AppLovinRewardedAdUnitId_Android);
    r("AppLovinMRECUnitId_iOS", AppLovinMRECUnitId_iOS);
    r("AppLovinMRECUnitId_Android", AppLovinMRECUnitId_Android);
    r("AppLovinBannerBackgroundColor", AppLovinBannerBackgroundColor);
    r("TenjinApiKey", TenjinApiKey);
    r("AmazonAppID_iOS", AmazonAppID_iOS);
    r("AmazonAppID_Android", AmazonAppID_Android);
    r("AmazonBannerSlotId_iOS", AmazonBannerSlotId_iOS);
    r("AmazonBannerSlotId_Android", AmazonBannerSlotId_Android);
    r("AmazonInterstitialSlotId_iOS", AmazonInterstitialSlotId_iOS);
    r("AmazonInterstitialSlotId_Android", AmazonInterstitialSlotId_Android);
    r("AmazonRewardedSlotId_iOS", AmazonRewardedSlotId_iOS);
    r("AmazonRewardedSlotId_Android", AmazonRewardedSlotId_Android);
    r("AmazonRectangleSlotId_iOS", AmazonRectangleSlotId_iOS);
    r("AmazonRectangleSlotId_Android", AmazonRectangleSlotId_Android);
}

}  // namespace Marrowby::Data
