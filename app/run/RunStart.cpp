#include "app/run/RunStart.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/run/AdScript.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "game/config/ConfigServerSettings.h"
#include "game/data/SaveReadWriter.h"
#include "game/flow/GameManager.h"
#include "game/launch/DefaultDialog.h"
#include "game/launch/LaunchSettings.h"
#include "game/stage/StageDataHolder.h"
#include "sdk/common/Services.h"
#include "sdk/native_bridge/LocalNativeBridge.h"

namespace {
std::string DefaultDataDir() { return std::string(MARROWBY_RESOURCE_DIR) + "/../build/run-data"; }

// Empty when `folder` is a folder the run can write in, made if missing; otherwise why not.
std::string UnusableFolder(const std::string& folder) {
    // The error_code overloads keep a failing file system call from throwing, so each failure
    // comes back as text.
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
        return "it is a file, not a folder";
    if (!Engine::EnsureDirectory(folder)) {
        // Tried a second time only to learn the reason, since EnsureDirectory returns no more than
        // success or failure.
        std::filesystem::create_directories(folder, error);
        return error ? error.message() : "it cannot be made";
    }
    if (::access(folder.c_str(), W_OK) != 0) return std::strerror(errno);
    return "";
}
}  // namespace

// Defined here, where World and Services are complete types; the header only declares them, and
// unique_ptr needs the full type to delete them.
RunStart::RunStart() = default;
// Declaring a destructor suppresses the implicit move, which OpenRun needs to return the run. A
// moved-from run holds null pointers, so its destructor resets nothing.
RunStart::RunStart(RunStart&&) noexcept = default;
RunStart::~RunStart() {
    // The stand-ins write through the world; they go first.
    sdk.reset();
    server.reset();
    world.reset();
}

std::optional<RunStart> OpenRun(const HeadlessOptions& options) {
    RunStart run;
    // Checked before the data folder, the preference store or the event log is touched.
    std::optional<Sdk::AdMediationScript> ads =
        ReadAdScript(options.adsScript, [](const std::string& line) {
            std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
        });
    if (!ads) return std::nullopt;
    run.ads = std::move(*ads);
    // The tracking request takes its root from the server too; a root it cannot take would send
    // it to the built-in one, off this machine.
    run.serverRoot = options.serverUrl;
    if (!run.serverRoot.empty() && !run.serverRoot.ends_with('/')) run.serverRoot += '/';
    run.trackingRoot = run.serverRoot.substr(0, run.serverRoot.size() - !run.serverRoot.empty());
    if (!run.serverRoot.empty() &&
        (!App::Core::Manager::ConfigServerSettings::IsUsableRoot(run.serverRoot) ||
         !Zu::Kesh::LaunchSettings::IsUsableRoot(run.trackingRoot))) {
        std::fprintf(stderr,
                     "%s: --server: \"%s\" is not a plain http(s) root such as "
                     "http://127.0.0.1:8080/\n",
                     program_invocation_short_name, options.serverUrl.c_str());
        return std::nullopt;
    }
    run.data = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (const std::string why = UnusableFolder(run.data); !why.empty()) {
        std::fprintf(stderr, "%s: cannot use the data folder %s: %s\n",
                     program_invocation_short_name, run.data.c_str(), why.c_str());
        return std::nullopt;
    }
    // Made absolute once the folder exists, so a relative --data path keeps its meaning even if
    // the working directory changes.
    run.data = std::filesystem::weakly_canonical(run.data).string();
    Engine::WorldOptions wo;
    wo.persistentDataPath = run.data;
    // Read once, before the first frame: the loop itself never reads the clock.
    wo.seed =
        options.seed
            ? *options.seed
            : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    run.world = std::make_unique<Engine::World>(wo);
    Engine::World& world = *run.world;
    world.platform().isDevelopmentBuild = options.developmentBuild;
    world.platform().systemLanguage = options.systemLanguage;
    Marrowby::Data::SaveReadWriter::SetPersistentDataPath(run.data);
    // The services are built on a reference to the world. The world lives on the heap, so moving
    // the RunStart leaves its address unchanged.
    run.sdk = std::make_unique<Sdk::Services>(world);
    // Only a notice: the run goes on with the root from the settings, which are loaded here just
    // to name it.
    if (run.serverRoot.empty()) {
        const auto settings = App::Core::Manager::ConfigServerSettings::Load(world);
        std::fprintf(stderr,
                     "%s: no --server given: the configuration requests go to %s, the root in "
                     "the game's settings, and without an answer from it the game waits on its "
                     "offline dialog (tools/run starts a local server)\n",
                     program_invocation_short_name,
                     settings ? settings->serverRoot.c_str() : "the root in its settings");
    }
    return run;
}

// Needs the world from OpenRun. The root is replaced in the loaded object, which `run` then holds.
void UseServer(RunStart& run) {
    if (run.serverRoot.empty()) return;
    run.server = App::Core::Manager::ConfigServerSettings::Load(*run.world);
    if (run.server) run.server->serverRoot = run.serverRoot;
}

std::shared_ptr<Zu::Kesh::LaunchSettings> PointLaunch(Engine::World& world, Sdk::Services& sdk,
                                                      const std::string& launchUrl,
                                                      const std::string& trackingRoot) {
    // Stays null when no tracking root is given or the settings do not load; the launch text is
    // set in either case.
    std::shared_ptr<Zu::Kesh::LaunchSettings> settings;
    if (!trackingRoot.empty()) {
        settings = Zu::Kesh::LaunchSettings::Load(world);
        if (settings) settings->trackingRoot = trackingRoot;
    }
    sdk.ScriptNativeBridge({}).script().SetLaunchUrlText(launchUrl);
    return settings;
}

void ForwardLog(Engine::World& world, bool verbose,
                std::function<void(const Engine::LogLine&)> out) {
    // The sink goes in first and the earlier lines are replayed through it, so old and new lines
    // pass the same filter. Whatever `out` captures by reference must live as long as the sink.
    world.log().sink = [verbose, out = std::move(out)](const Engine::LogLine& l) {
        if (verbose || l.level != Engine::LogLevel::Info) out(l);
    };
    for (const Engine::LogLine& l : world.log().lines()) world.log().sink(l);
}

const char* LevelWord(Engine::LogLevel level) {
    return level == Engine::LogLevel::Error     ? "error"
           : level == Engine::LogLevel::Warning ? "warning"
                                                : "log";
}

Awaiting AwaitingThePlayer(Engine::World& world) {
    // The dialog is looked for first, so it wins when a stage is present as well.
    if (world.FindFirstObjectByType<Zu::ZuL::DefaultDialog>()) return Awaiting::ConsentDialog;
    if (!world.FindFirstObjectByType<Marrowby::Game::StageDataHolder>()) return Awaiting::Nothing;
    GameManager* gm = GameManager::Instance();
    // Compares by the declared order of GameState: every state up to and including Tutorial counts
    // as waiting, so a state inserted before Tutorial would count too.
    return gm && gm->State() <= GameManager::GameState::Tutorial ? Awaiting::Stage
                                                                 : Awaiting::Nothing;
}

// Fractions are cut off, not rounded: 12.7 ms gives 12.
long MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
}

std::string FirstInteractiveLine(Awaiting awaiting, long milliseconds) {
    // Stage with 1234 gives "first interactive frame (a stage to play), 1234 ms of wall time after
    // the process started"; Nothing would leave the brackets empty.
    const char* what = awaiting == Awaiting::ConsentDialog ? "the consent dialog"
                       : awaiting == Awaiting::Stage       ? "a stage to play"
                                                           : "";
    return std::string("first interactive frame (") + what + "), " + std::to_string(milliseconds) +
           " ms of wall time after the process started";
}

int ProgressKeptStatus(Engine::World& world, const std::function<void(const std::string&)>& say) {
    // The preference store is checked first and ends the function, so a run that lost both reports
    // only the store. Of several unwritten save files, just the first is named.
    if (!world.preferencesKept()) {
        say("progress was not kept: the preference store in " +
            world.platform().persistentDataPath + " could not be written");
        return 3;
    }
    // The quit wrote the save files; one that failed leaves the stage to be played from the start.
    if (auto unwritten = Marrowby::Data::SaveReadWriter::UnwrittenFiles(); !unwritten.empty()) {
        say("progress was not kept: the save file " + unwritten.front() + " could not be written");
        return 3;
    }
    return 0;
}
