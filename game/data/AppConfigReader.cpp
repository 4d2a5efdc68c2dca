/*
 * Loads the identifier asset on demand and answers each getter with a string copied out of it. A
 * getter passes a member pointer to Field, which calls Config; Config reuses the asset while
 * something still holds it and otherwise calls Load. Load turns a content error into a log line
 * and a null config, which the getters turn into an empty string.
 */
#include "game/data/AppConfigReader.h"

#include "engine/core/World.h"
#include "engine/scene/ContentError.h"

namespace Marrowby::Data {

// Outside a world each thread gets its own reader with a null world, whose Load returns null at
// once and logs nothing.
AppConfigReader* AppConfigReader::Instance() {
    if (Engine::World* world = Engine::World::Current()) return &world->service<AppConfigReader>();
    thread_local AppConfigReader _mInstance{nullptr};
    return &_mInstance;
}

// The reader keeps only a weak pointer, so it is the returned pointer that keeps the asset alive
// for the caller. A failed load leaves the weak pointer empty, and the next call tries again.
std::shared_ptr<const AppConfig> AppConfigReader::Config() {
    std::shared_ptr<AppConfig> config = _mConfig.lock();
    if (!config) {
        config = Load();
        _mConfig = config;
    }
    return config;
}

std::shared_ptr<AppConfig> AppConfigReader::Load() {
    Engine::World* world = world_;
    if (!world) return nullptr;
    std::string problem;
    std::shared_ptr<AppConfig> config;
    try {
        config = world->resources().Load<AppConfig>(kAssetName);
        if (!config) problem = "it is not an AppConfig asset";
    } catch (const Engine::ContentError& e) {
        // The parser quotes the text near a fault; that text could be an identifier.
        problem = e.what();
        // If the marker is absent, find gives npos and substr keeps the whole message; "bad value;
        // last read xyz" is cut to "bad value".
        problem = problem.substr(0, problem.find("; last read"));
    }
    if (config) {
        // Success rearms the report: fail, fail, load, fail writes two lines, for the first and
        // the last failure.
        failureReported_ = false;
    } else if (!failureReported_) {
        failureReported_ = true;
        world->log().Error("AppConfigReader: cannot use " + std::string(kAssetName) + " (" +
                           problem +
                           "); every advertisement identifier and the attribution key are empty");
    }
    return config;
}

std::string AppConfigReader::AppLovinBannerAdUnitId() {
    return Field(&AppConfig::AppLovinBannerAdUnitId_Android);
}
std::string AppConfigReader::AppLovinInterstitialAdUnitId() {
    return Field(&AppConfig::AppLovinInterstitialAdUnitId_Android);
}
std::string AppConfigReader::AppLovinRewardedAdUnitId() {
    return Field(&AppConfig::AppLovinRewardedAdUnitId_Android);
}
std::string AppConfigReader::AppLovinMRECUnitId() {
    return Field(&AppConfig::AppLovinMRECUnitId_Android);
}
std::string AppConfigReader::AmazonAppId() { return Field(&AppConfig::AmazonAppID_Android); }
std::string AppConfigReader::AmazonBannerSlotId() {
    return Field(&AppConfig::AmazonBannerSlotId_Android);
}
std::string AppConfigReader::AmazonInterstitialSlotId() {
    return Field(&AppConfig::AmazonInterstitialSlotId_Android);
}
std::string AppConfigReader::AmazonRewardedSlotId() {
    return Field(&AppConfig::AmazonRewardedSlotId_Android);
}
std::string AppConfigReader::AmazonRectangleSlotId() {
    return Field(&AppConfig::AmazonRectangleSlotId_Android);
}
std::string AppConfigReader::TenjinApiKey() { return Field(&AppConfig::TenjinApiKey); }

}  // namespace Marrowby::Data
