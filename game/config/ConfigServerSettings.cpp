/*
 * Fetches the download root as an asset and separately judges whether a root string can have a
 * path appended. Load turns a content error or an empty result into a log line and null, but does
 * not look at serverRoot, so callers pass that through IsUsableRoot themselves.
 */
#include "game/config/ConfigServerSettings.h"

#include "engine/core/World.h"
#include "engine/net/HttpRoot.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace App::Core::Manager {

ENGINE_REGISTER_ASSET(ConfigServerSettings, "App.Core.Manager.ConfigServerSettings");

void ConfigServerSettings::BindFields(Engine::FieldReader& r) { r("serverRoot", serverRoot); }

std::shared_ptr<ConfigServerSettings> ConfigServerSettings::Load(Engine::World& world) {
    try {
        if (auto settings = world.resources().Load<ConfigServerSettings>(kResourceName))
            return settings;
        world.log().Error(std::string("Config server settings: ") + kResourceName +
                          " is not a ConfigServerSettings");
    } catch (const Engine::ContentError& e) {
        world.log().Error(std::string("Config server settings: ") + e.what());
    }
    return nullptr;
}

bool ConfigServerSettings::IsUsableRoot(const std::string& root) {
    const std::optional<std::string> after = Engine::AfterHttpScheme(root);
    if (!after) return false;
    const std::string& rest = *after;
    // After the scheme, "host/" passes; "/path/" has no host and "host" lacks the closing slash.
    if (rest.empty() || rest.front() == '/' || !rest.ends_with('/')) return false;
    // A '?' or '#' would end the path before the appended file name, and '@' would turn the text
    // before it into user info.
    for (unsigned char c : rest)
        if (c <= ' ' || c == '?' || c == '#' || c == '@' || c == '\\' || c >= 0x7f) return false;
    return true;
}

}  // namespace App::Core::Manager
