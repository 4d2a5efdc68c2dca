/*
 * Loads the settings asset by its resource name and turns a content error or a wrong type into a
 * log line and a null pointer, so callers test the pointer. AdMediationSdkKey builds on that load,
 * while IsUsableRoot checks plain text and touches no asset.
 */
#include "game/launch/LaunchSettings.h"

#include "engine/core/World.h"
#include "engine/net/HttpRoot.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Zu::Kesh {

ENGINE_REGISTER_ASSET(LaunchSettings, "Zu.Kesh.LaunchSettings");

void LaunchSettings::BindFields(Engine::FieldReader& r) {
    r("adMediationSdkKey", adMediationSdkKey);
    r("trackingRoot", trackingRoot);
}

std::shared_ptr<LaunchSettings> LaunchSettings::Load(Engine::World& world) {
    try {
        if (auto settings = world.resources().Load<LaunchSettings>(kResourceName)) return settings;
        world.log().Error(std::string("Launch settings: ") + kResourceName +
                          " is not a LaunchSettings");
    } catch (const Engine::ContentError& e) {
        world.log().Error(std::string("Launch settings: ") + e.what());
    }
    return nullptr;
}

std::string LaunchSettings::AdMediationSdkKey() {
    Engine::World* world = Engine::World::Current();
    auto settings = world ? Load(*world) : nullptr;
    return settings ? settings->adMediationSdkKey : std::string();
}

bool LaunchSettings::IsUsableRoot(const std::string& root) {
    const std::optional<std::string> after = Engine::AfterHttpScheme(root);
    if (!after) return false;
    const std::string& rest = *after;
    if (rest.empty()) return false;
    // Read as unsigned, non-ASCII bytes are 0x80 or more and fail the last test; spaces and
    // control characters fail the first.
    for (unsigned char c : rest)
        if (c <= ' ' || c == '/' || c == '?' || c == '#' || c == '@' || c == '\\' || c >= 0x7f)
            return false;
    return true;
}

}  // namespace Zu::Kesh
