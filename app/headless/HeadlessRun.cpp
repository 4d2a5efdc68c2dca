#include "app/headless/HeadlessRun.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/headless/AdsBot.h"
#include "app/headless/LaunchBot.h"
#include "app/headless/MovieBot.h"
#include "app/headless/PlayBot.h"
#include "app/headless/SettingsBot.h"
#include "app/headless/TutorialBot.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AtomicFile.h"
#include "game/config/ConfigServerSettings.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveDataUtil.h"
#include "game/data/SaveReadWriter.h"
#include "game/flow/GameManager.h"
#include "game/stage/GameProgressNotifyService.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/TargetItem.h"
#include "sdk/common/Services.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Hub = Marrowby::Service::GameProgressNotifyService;

std::string DefaultDataDir() { return std::string(MARROWBY_RESOURCE_DIR) + "/../build/run-data"; }

long MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
}

std::string NameOf(const Marrowby::Game::TargetItem* item) {
    return item ? item->gameObject().name() : "?";
}

// Then the game plays the last stage again, which a reader of the log would not guess.
bool EveryStageCleared(Engine::World& world) {
    const auto settings = Marrowby::Data::GameSettings::LoadShared(world);
    for (int i = 0; i < settings->GetStageCount(); ++i)
        if (!SaveDataUtil::IsStageCleared(i)) return false;
    return settings->GetStageCount() > 0;
}

}  // namespace

int RunHeadless(const HeadlessOptions& options) {
    std::string data = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (!Engine::EnsureDirectory(data)) {
        std::fprintf(stderr, "cannot use the data folder %s\n", data.c_str());
        return 2;
    }
    data = std::filesystem::weakly_canonical(data).string();
    Engine::WorldOptions wo;
    wo.persistentDataPath = data;
    // Read once, before the first frame: the loop itself never reads the clock.
    wo.seed =
        options.seed
            ? *options.seed
            : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    Engine::World world(wo);
    world.platform().isDevelopmentBuild = options.developmentBuild;
    world.platform().systemLanguage = options.systemLanguage;
    Marrowby::Data::SaveReadWriter::SetPersistentDataPath(data);
    Sdk::Services sdk(world);
    std::optional<Sdk::AdMediationScript> adsScript =
        AdsBot::Script(options.adsScript,
                       [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    if (!adsScript) return 2;

    auto say = [&](const std::string& text) {
        std::printf("[%7.3fs f%-5ld] %s\n", world.time(), world.frameCount(), text.c_str());
        std::fflush(stdout);
    };
    // The game switches its log off outside development builds; warnings and errors still matter
    // here.
    world.log().sink = [&](const Engine::LogLine& l) {
        if (options.verbose || l.level != Engine::LogLevel::Info)
            say(std::string(l.level == Engine::LogLevel::Error     ? "log error: "
                            : l.level == Engine::LogLevel::Warning ? "log warning: "
                                                                   : "log: ") +
                l.text);
    };
    // What the world logged while it opened the data folder came before this sink.
    for (const Engine::LogLine& l : world.log().lines()) world.log().sink(l);
    say("data folder " + data);
    say("seed: " + std::to_string(world.seed()));

    std::shared_ptr<App::Core::Manager::ConfigServerSettings> server;
    if (!options.serverUrl.empty()) {
        server = App::Core::Manager::ConfigServerSettings::Load(world);
        if (server) server->serverRoot = options.serverUrl;
        say("configuration server " + options.serverUrl);
    }

    auto loadedSub = world.scenes().sceneLoaded().Subscribe(
        [&](const std::pair<Engine::Scene*, Engine::LoadSceneMode>& e) {
            say("scene loaded: " + e.first->name());
        });
    auto unloadedSub = world.scenes().sceneUnloaded().Subscribe(
        [&](Engine::Scene* s) { say("scene unloaded: " + s->name()); });

    Hub* hub = Hub::Instance();
    int pairs = 0;
    std::vector<Engine::Subscription> subs;
    subs.push_back(hub->ObservableOnItemFound().Subscribe(
        [&](const Hub::NotifyItemFoundParam& p) { say("picked " + NameOf(p.Item)); }));
    subs.push_back(hub->ObservableOnUnselectedItem().Subscribe(
        [&](const Engine::Unit&) { say("selection ended"); }));
    subs.push_back(hub->ObservableOnItemUnmatched().Subscribe(
        [&](const Engine::Unit&) { say("miss: not a pair"); }));
    subs.push_back(
        hub->ObservableOnItemMatched().Subscribe([&](const Hub::NotifyItemMatchedParam& p) {
            ++pairs;
            say("pair: " + NameOf(p.ItemA) + " + " + NameOf(p.ItemB) + " (" +
                std::to_string(p.FoundItemCount + 2) + " of " + std::to_string(p.TotalItemCount) +
                " items)");
        }));
    subs.push_back(hub->ObservableOnStageProgressChanged().Subscribe([&](const float& percent) {
        say("progress " + std::to_string(static_cast<int>(percent)) + "%");
    }));

    std::string trackingRoot = options.serverUrl;
    if (trackingRoot.ends_with('/')) trackingRoot.pop_back();
    AdsBot ads(world, sdk, *adsScript, say);  // scripts the SDK before the launch starts it
    LaunchBot launchBot(world, sdk, {options.consent, options.launchUrl, trackingRoot}, say);
    if (!world.scenes().LoadScene("Launch")) {
        std::fprintf(stderr, "the launch scene did not load\n");
        return 1;
    }
    bool won = false;
    // The game manager comes with the main scene, which the launch opens.
    auto hookWin = [&] {
        GameManager* gm = world.FindFirstObjectByType<GameManager>();
        if (!gm) return false;
        gm->OnWin()
            .Subscribe([&](const Engine::Unit&) {
                won = true;
                say("stage cleared: you win");
            })
            .AddTo(gm);
        return true;
    };
    bool winHooked = false;

    PlayBot bot(world, say);
    MovieBot movie(world, say);  // the development build's course instead
    TutorialBot tutorialBot(world, say);
    SettingsBot settingsBot(world, say);
    long wonAt = -1;
    bool interactive = false;
    auto lastFrame = std::chrono::steady_clock::now();
    while (world.time() < options.maxSeconds) {
        launchBot.BeforeFrame();
        // The bots ask for the game manager, which must come with the main scene.
        if (launchBot.done() && options.developmentBuild) {
            movie.BeforeFrame();
        } else if (launchBot.done()) {
            bot.BeforeFrame();
            tutorialBot.BeforeFrame();
            ads.BeforeFrame();
            settingsBot.BeforeFrame();
        }
        // Frames run as fast as they can, except while a request is on the wire: then they follow
        // real time, so the engine's time limits mean what they say.
        float dt = kFrame;
        if (world.http().pending() > 0) {
            world.http().Wait(kFrame);  // until the reply moves, at most a frame
            auto now = std::chrono::steady_clock::now();
            dt = std::min(kFrame, std::chrono::duration<float>(now - lastFrame).count());
        }
        lastFrame = std::chrono::steady_clock::now();
        world.Step(dt);
        ads.AfterFrame();
        if (!winHooked) winHooked = hookWin();
        if (!interactive && world.FindFirstObjectByType<Marrowby::Game::StageDataHolder>() &&
            GameManager::Instance()->State() <= GameManager::GameState::Tutorial) {
            interactive = true;
            say("first interactive frame, " +
                std::to_string(MillisecondsSince(options.processStart)) +
                " ms of wall time after the process started");
            if (EveryStageCleared(world))
                say("every stage is cleared: the last one is played again");
        }
        if (options.stopAfterPairs > 0 && pairs >= options.stopAfterPairs) {
            say("stopping after " + std::to_string(pairs) +
                " pairs; the next run resumes from the save file");
            break;
        }
        if (options.developmentBuild && movie.done()) break;
        if (won && wonAt < 0) wonAt = world.frameCount();
        if (ads.done()) break;
        if (wonAt >= 0 && world.frameCount() - wonAt > 60 && !ads.busy()) break;
    }
    world.Quit();
    if (options.developmentBuild && !movie.succeeded()) {
        say("the movie-build course did not finish");
        return 1;
    }
    if (!won && options.stopAfterPairs <= 0 && !options.developmentBuild) {
        say("gave up after " + std::to_string(static_cast<int>(options.maxSeconds)) +
            " s of game time");
        return 1;
    }
    if (!world.preferencesKept()) {
        say("progress was not kept: the preference store in " + data + " could not be opened");
        return 3;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    say("done; peak resident memory " + std::to_string(usage.ru_maxrss / 1024) + " MB");
    return 0;
}
