#pragma once
// Where the tuning files are downloaded from: a data asset, so a run or a test can point the game
// at another server (the local one) without a rebuild. Load it with Load(world); a caller that
// changes serverRoot keeps the returned pointer so the cached asset keeps the change.
#include <memory>
#include <string>

#include "engine/scene/Resources.h"

namespace Engine {
class World;
}

namespace App::Core::Manager {

class ConfigServerSettings : public Engine::Asset {
  public:
    // The asset's resource name.
    static constexpr const char* kResourceName = "data/ConfigServer";

    // Root address: "https://" (or "http://" for loopback runs), a host, and a path ending in "/".
    std::string serverRoot;

    // The world's asset; none (after one log line) when it is missing or malformed.
    static std::shared_ptr<ConfigServerSettings> Load(Engine::World& world);
    // Whether `root` is an http(s) address with a host, ending in "/", without query or fragment.
    static bool IsUsableRoot(const std::string& root);

    void BindFields(Engine::FieldReader& r) override;
};

}  // namespace App::Core::Manager
