#include "app/headless/RunStart.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/headless/AdsBot.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "game/config/ConfigServerSettings.h"
#include "game/data/SaveReadWriter.h"
#include "game/flow/GameManager.h"
#include "game/launch/DefaultDialog.h"
#include "game/launch/LaunchSettings.h"
#include "game/stage/StageDataHolder.h"
#include "sdk/common/Services.h"

namespace {
std::string DefaultDataDir() { return std::string(MARROWBY_RESOURCE_DIR) + "/../build/run-data"; }
}  // namespace

RunStart::RunStart() = default;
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
        AdsBot::Script(options.adsScript,
                       [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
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
        std::fprintf(
            stderr, "--server: \"%s\" is not a plain http(s) root such as http://127.0.0.1:8080/\n",
            options.serverUrl.c_str());
        return std::nullopt;
    }
    run.data = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (!Engine::EnsureDirectory(run.data)) {
        std::fprintf(stderr, "cannot use the data folder %s\n", run.data.c_str());
        return std::nullopt;
    }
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
    run.sdk = std::make_unique<Sdk::Services>(world);
    return run;
}

void UseServer(RunStart& run) {
    if (run.serverRoot.empty()) return;
    run.server = App::Core::Manager::ConfigServerSettings::Load(*run.world);
    if (run.server) run.server->serverRoot = run.serverRoot;
}

bool IsSceneLoadFailure(const Engine::LogLine& line) {
    // The scene manager's one line for every load that failed, at start or in play.
    return line.level == Engine::LogLevel::Error && line.text.starts_with("Scene load failed: ");
}

std::string AwaitingThePlayer(Engine::World& world) {
    if (world.FindFirstObjectByType<Zu::ZuL::DefaultDialog>()) return "the consent dialog";
    if (!world.FindFirstObjectByType<Marrowby::Game::StageDataHolder>()) return "";
    GameManager* gm = GameManager::Instance();
    return gm && gm->State() <= GameManager::GameState::Tutorial ? "a stage to play" : "";
}
