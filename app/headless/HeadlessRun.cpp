#include "app/headless/HeadlessRun.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/headless/AdsBot.h"
#include "app/headless/LaunchBot.h"
#include "app/headless/MovieBot.h"
#include "app/headless/PlayBot.h"
#include "app/headless/SettingsBot.h"
#include "app/headless/TutorialBot.h"
#include "app/run/RunStart.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveDataUtil.h"
#include "game/flow/GameManager.h"
#include "game/foundation/LocalizeManager.h"
#include "game/screens/OfflineUIPresenter.h"
#include "game/stage/GameProgressNotifyService.h"
#include "game/stage/TargetItem.h"
#include "sdk/common/Services.h"

namespace {

// The default limit of 600 s is about 36,000 such steps when no request slows the run.
constexpr float kFrame = 1.0f / 60.0f;
using Hub = Marrowby::Service::GameProgressNotifyService;

std::string NameOf(const Marrowby::Game::TargetItem* item) {
    return item ? item->gameObject().name() : "?";
}

// Then the game plays the last stage again, which a reader of the log would not guess.
bool EveryStageCleared(Engine::World& world) {
    // Stops at the first stage not cleared. A game without stages counts as not cleared, which the
    // last line ensures.
    const auto settings = Marrowby::Data::GameSettings::LoadShared(world);
    for (int i = 0; i < settings->GetStageCount(); ++i)
        if (!SaveDataUtil::IsStageCleared(i)) return false;
    return settings->GetStageCount() > 0;
}

// What the game waits on that the run does not answer; "" when nothing.
std::string WaitingOn(Engine::World& world) {
    auto* offline = world.FindFirstObjectByType<Marrowby::UI::OfflineUIPresenter>();
    if (offline && offline->gameObject().activeInHierarchy())
        return "the offline dialog (a download failed; the run does not press its OK)";
    return "";
}

// The process's own high-water mark of resident memory in kB; the kernel's maxrss would also
// count what the parent held before it started this program.
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return 0;
}

std::string LanguageLine(const std::string& language) {
    using VantorLib::LocalizeManager;
    const std::string table =
        std::string(LocalizeManager::kTextFolder) + LocalizeManager::LangFor(language);
    if (LocalizeManager::HasOwnTable(language))
        return "language: " + language + " (texts from " + table + ")";
    return "language: the game has no text table for " + language + "; the texts are English (" +
           table + ")";
}

}  // namespace

int RunHeadless(const HeadlessOptions& options) {
    std::optional<RunStart> run = OpenRun(options);
    if (!run) return 2;
    Engine::World& world = *run->world;
    Sdk::Services& sdk = *run->sdk;
    const std::string& data = run->data;

    // Stamps count the play's own frames of 1/60 s: the frames that wait on the wall clock for a
    // request are left out, so two runs of one seed print the same lines.
    long waitFrames = 0;
    auto say = [&](const std::string& text) {
        const long frames = world.frameCount() - waitFrames;
        std::printf("[%7.3fs f%-5ld] %s\n", static_cast<double>(frames) * kFrame, frames,
                    text.c_str());
        std::fflush(stdout);
    };
    // The game switches its log off outside development builds; warnings and errors still matter
    // here.
    ForwardLog(world, options.verbose, [&](const Engine::LogLine& l) {
        say(l.level == Engine::LogLevel::Info
                ? "log: " + l.text
                : std::string("log ") + LevelWord(l.level) + ": " + l.text);
    });
    say("data folder " + data);
    say("seed: " + std::to_string(world.seed()));
    say(LanguageLine(options.systemLanguage));

    UseServer(*run);
    if (!run->serverRoot.empty()) say("configuration server " + run->serverRoot);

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

    const std::string& trackingRoot = run->trackingRoot;
    AdsBot ads(world, sdk, run->ads, say);  // scripts the SDK before the launch starts it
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
    bool interactive = false, stageReached = false;
    std::string waitingOn;
    auto lastFrame = std::chrono::steady_clock::now();
    // A scene that cannot load is bad content: the run cannot go on.
    auto sceneFailed = [&] { return world.scenes().failedLoads() > 0; };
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
            ++waitFrames;               // how many depends on the wire: left out of the stamps
            world.http().Wait(kFrame);  // until the reply moves, at most a frame
            auto now = std::chrono::steady_clock::now();
            dt = std::min(kFrame, std::chrono::duration<float>(now - lastFrame).count());
        }
        lastFrame = std::chrono::steady_clock::now();
        world.Step(dt);
        ads.AfterFrame();
        if (std::string now = WaitingOn(world); now != waitingOn) {
            if (!now.empty()) say("waiting on " + now);
            waitingOn = std::move(now);
        }
        if (sceneFailed()) break;
        if (!winHooked) winHooked = hookWin();
        const Awaiting awaiting = AwaitingThePlayer(world);
        if (!interactive && awaiting != Awaiting::Nothing) {
            interactive = true;
            say(FirstInteractiveLine(awaiting, MillisecondsSince(options.processStart)));
        }
        if (!stageReached && awaiting == Awaiting::Stage) {
            stageReached = true;
            if (EveryStageCleared(world))
                say("every stage is cleared: the last one is played again");
        }
        if (options.stopAfterPairs > 0 && pairs >= options.stopAfterPairs) {
            say("stopping after " + std::to_string(pairs) + " pairs");
            break;
        }
        if (options.developmentBuild && movie.done()) break;
        if (won && wonAt < 0) wonAt = world.frameCount();
        if (ads.done()) break;
        if (wonAt >= 0 && world.frameCount() - wonAt > 60 && !ads.busy()) break;
    }
    world.Quit();
    if (sceneFailed()) return 1;  // its line was the last said
    if (options.developmentBuild && !movie.succeeded()) {
        say("the movie-build course did not finish");
        return 1;
    }
    const bool stopped = options.stopAfterPairs > 0 && pairs >= options.stopAfterPairs;
    if (!won && !stopped && !options.developmentBuild) {
        say("gave up after " + std::to_string(static_cast<int>(options.maxSeconds)) +
            " s of game time, " + std::to_string(pairs) + " pair(s) found" +
            (waitingOn.empty() ? "" : ", waiting on " + waitingOn));
        return 1;
    }
    if (const int status = ProgressKeptStatus(world, say); status != 0) return status;
    if (stopped) say("the next run resumes from the save file");
    say("done; peak resident memory " + std::to_string(PeakResidentKb() / 1024) + " MB");
    return 0;
}
