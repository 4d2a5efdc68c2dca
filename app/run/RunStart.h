#pragma once
// What every run of the game sets up before the launch scene loads, headless or in a window: the
// data folder, the world and the SDK stand-ins, from the run's options; and what both report.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/run/RunOptions.h"
#include "engine/platform/Log.h"
#include "sdk/ad_mediation/LocalAdMediation.h"

namespace Engine {
class World;
}
namespace Sdk {
class Services;
}
namespace App::Core::Manager {
class ConfigServerSettings;
}
namespace Zu::Kesh {
class LaunchSettings;
}

struct RunStart {
    std::string data;  // the data folder, canonical
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Sdk::Services> sdk;
    Sdk::AdMediationScript ads;  // the --ads script, not yet installed
    std::string serverRoot;      // --server with its final '/'; empty: the root in the settings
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
// Points the tracking request at `trackingRoot` (when set) and hands the launch URL's parameter
// text to the native bridge; keep the settings returned for the whole run.
std::shared_ptr<Zu::Kesh::LaunchSettings> PointLaunch(Engine::World& world, Sdk::Services& sdk,
                                                      const std::string& launchUrl,
                                                      const std::string& trackingRoot);

// Hands `out` the log lines a run shows, warnings and errors always and info lines with `verbose`,
// beginning with those the world logged before.
void ForwardLog(Engine::World& world, bool verbose,
                std::function<void(const Engine::LogLine&)> out);
// "error", "warning" or "log".
const char* LevelWord(Engine::LogLevel level);

enum class Awaiting { Nothing, ConsentDialog, Stage };
// What first waits on the player this frame: the consent dialog, a stage to play, or nothing.
Awaiting AwaitingThePlayer(Engine::World& world);
long MillisecondsSince(std::chrono::steady_clock::time_point start);
// The line for the first frame that waits on the player (`awaiting` is not Nothing).
std::string FirstInteractiveLine(Awaiting awaiting, long milliseconds);

// After the world's quit: 0 when the progress went to the data folder, else 3 after one line to
// `say` naming what was not kept (the preference store or a save file).
int ProgressKeptStatus(Engine::World& world, const std::function<void(const std::string&)>& say);
