#pragma once
// One launch of the game against a loopback tracking endpoint: a world on a data folder (so a
// second launch sees the first one's answer), the SDK stand-ins, and the launch scene whose next
// scene is an empty test scene.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/server/LocalServer.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/launch/DefaultDialog.h"
#include "game/launch/LaunchSettings.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/Services.h"
#include "support/HttpTestUtil.h"

namespace LaunchTest {

constexpr const char* kTrackingPath = "/apps/tracking/";

inline std::string Reply(const std::string& message) {
    return nlohmann::json{{"country_code", "FR"},
                          {"state_name", "IDF"},
                          {"city_name", "Paris"},
                          {"postal_code", "75001"},
                          {"message", message}}
        .dump();
}

class Launch {
  public:
    // A launch on `folder` talking to `server`; `scene` is the launch scene to load.
    Launch(const std::string& folder, Loopback::LocalServer& server,
           std::string scene = "test_launch/Launch")
        : world_(Engine::WorldOptions{.persistentDataPath = folder}), sdk_(world_), scene_(scene) {
        auto settings = Zu::Kesh::LaunchSettings::Load(world_);
        settings->trackingRoot = "http://127.0.0.1:" + std::to_string(server.port());
        settings_ = settings;
        loaded_ = world_.scenes().sceneLoaded().Subscribe(
            [this](const std::pair<Engine::Scene*, Engine::LoadSceneMode>& e) {
                scenes_.push_back(e.first->name());
            });
    }

    Engine::World& world() { return world_; }
    Sdk::Services& sdk() { return sdk_; }

    // Loads the launch scene and steps frames of 0.1 s (with short real waits, so the wire can
    // answer) until the next scene has loaded, a dialog is up, or `seconds` of game time passed.
    void Start(double seconds = 20) {
        world_.scenes().LoadScene(scene_);
        Run(seconds, true);
    }
    // Steps on as Start does; stops at a dialog only when told.
    void Run(double seconds = 20, bool stopAtDialog = false) {
        double until = world_.time() + seconds;
        TestSupport::WaitUntil(
            [&] { world_.Step(0.1f); },
            [&] { return nextLoaded() || (stopAtDialog && dialog()) || world_.time() >= until; },
            30.0);
    }
    // Steps exactly `seconds` of game time.
    void Steps(double seconds) {
        TestSupport::WaitUntil(
            [&] { world_.Step(0.1f); },
            [&, until = world_.time() + seconds - 1e-6] { return world_.time() >= until; });
    }
    Zu::ZuL::DefaultDialog* dialog() {
        return world_.FindFirstObjectByType<Zu::ZuL::DefaultDialog>();
    }
    bool nextLoaded() const {
        for (const auto& s : scenes_)
            if (s == "test/Empty") return true;
        return false;
    }
    // Recorded calls of one SDK's one call.
    std::vector<nlohmann::ordered_json> Calls(std::string_view sdk, std::string_view call) {
        return sdk_.eventLog().Find(sdk, call);
    }

  private:
    Engine::World world_;
    Sdk::Services sdk_;
    std::string scene_;
    std::shared_ptr<Zu::Kesh::LaunchSettings> settings_;
    std::vector<std::string> scenes_;
    Engine::Subscription loaded_;
};

}  // namespace LaunchTest
