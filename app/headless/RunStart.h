#pragma once
// What every run of the game sets up before the launch scene loads, headless or in a window: the
// data folder, the world and the SDK stand-ins, from the run's options.
#include <memory>
#include <optional>
#include <string>

#include "app/headless/HeadlessRun.h"
#include "sdk/ad_mediation/LocalAdMediation.h"

namespace Engine {
class World;
struct LogLine;
}  // namespace Engine
namespace Sdk {
class Services;
}
namespace App::Core::Manager {
class ConfigServerSettings;
}

struct RunStart {
    std::string data;  // the data folder, canonical
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Sdk::Services> sdk;
    Sdk::AdMediationScript ads;  // the --ads script, not yet installed
    std::string serverRoot;      // --server with its final '/'; empty: the built-in server
    std::string trackingRoot;    // the same root without it, for the tracking request
    // Kept loaded so the server root written into it holds for the whole run.
    std::shared_ptr<App::Core::Manager::ConfigServerSettings> server;

    RunStart();
    RunStart(RunStart&&) noexcept;
    ~RunStart();
};

// Opens the data folder and makes the world and SDK stand-ins the options describe; none, after
// one line on stderr, when the ad script is unreadable, the server is no plain http(s) root or the
// folder cannot be used (the first two checked before the folder is touched).
std::optional<RunStart> OpenRun(const HeadlessOptions& options);
// Points the configuration requests at run.serverRoot (nothing when it is empty).
void UseServer(RunStart& run);

// Whether a log line tells that a scene could not load (bad content): the run cannot go on.
bool IsSceneLoadFailure(const Engine::LogLine& line);
// What first waits on the player this frame: "the consent dialog", "a stage to play", or "" while
// nothing does.
std::string AwaitingThePlayer(Engine::World& world);
