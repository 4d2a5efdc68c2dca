// Advertising at play: one frame of a live 200-item stage with the advertisement manager, the
// interstitial pacing and the lens hint against the same stage without them; and a soak of
// interstitial and rewarded cycles with fills, no fills and display failures, stages unloaded
// while an advertisement is up, reporting memory and handler counts before and after.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/Button.h"
#include "game/ads/AdManager.h"
#include "game/ads/InterstitialAdScheduler.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveDataUtil.h"
#include "game/flow/GameManager.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"
#include "game/screens/MagnifyLensButtonPresenter.h"
#include "game/stage/GameProgressNotifyService.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/Services.h"
#include "sdk/common/ServicesPump.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Marrowby::Manager::AdManager;
constexpr float kDt = 1.0f / 60.0f;

// Resident memory now, in kilobytes.
long ResidentKb() {
    // The second field of statm counts resident pages; with 4096-byte pages each one adds 4
    // kilobytes.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A resource root holding the lens test stage, its items replaced by `items` (none: kept), with
// or without the advertising objects; plus the shipped AppConfig and text tables.
class AdsBench {
  public:
    // Builds a temporary resource root, writes the stage into it and only then creates the world
    // that reads it. Shipped folders are linked rather than copied; the files written here go into
    // real folders of the temporary root.
    AdsBench(int items, bool withAds) {
        std::string pattern = (fs::temp_directory_path() / "marrowby-adbench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards.
        if (!::mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        const fs::path repo = MARROWBY_RESOURCE_DIR;
        fs::create_directories(root_ / "scenes/bench");
        for (const char* link : {"templates", "data", "Text", "sprites"})
            if (fs::exists(repo / link)) fs::create_directory_symlink(repo / link, root_ / link);
        fs::create_directory_symlink(repo / "scenes/test_stage", root_ / "scenes/test_stage");
        fs::create_directory_symlink(repo / "scenes/test_stage/sounds", root_ / "sounds");
        Json scene = Json::parse(std::ifstream(repo / "scenes/test_stage/LensStage.json"));
        // Exactly one branch provides md: ReplaceItems creates a real folder with its own tables,
        // while the unchanged stage links the shipped one.
        if (items > 0)
            ReplaceItems(scene, items);
        else
            fs::create_directory_symlink(repo / "scenes/test_stage/md", root_ / "md");
        // Drops the AdsSystem object and only the LensHint child of the HUD, so the two stages
        // otherwise hold the same objects. The arrays are rebuilt because erasing while iterating
        // would invalidate the loop.
        if (!withAds) {
            Json kept = Json::array();
            for (Json& o : scene["objects"]) {
                if (o["name"] == "AdsSystem") continue;
                if (o["name"] == "HUD") {
                    Json hud = Json::array();
                    for (Json& c : o["children"])
                        if (c["name"] != "LensHint") hud.push_back(c);
                    o["children"] = hud;
                }
                kept.push_back(o);
            }
            scene["objects"] = kept;
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a stage is loaded from it.
        std::ofstream(root_ / "scenes/bench/Stage.json") << scene.dump();
        world_ = std::make_unique<Engine::World>(Engine::WorldOptions{root_.string(), ""});
        world_->log().enabled = false;  // as in a release build
        sdk_ = std::make_unique<Sdk::Services>(*world_);
        world_->scenes().LoadScene("test_stage/Main");
        world_->CreateObject("Pump", world_->scenes().persistentScene())
            ->AddComponent<Sdk::ServicesPump>();
        // Left out without ads, so the stage used for comparison neither initialises the mediation
        // nor calls SetupAds.
        if (withAds) {
            Zu::Kesh::PrivacyTrackingConsentPrefs::ActivateConsentDialogShown();
            sdk_->adMediation().InitializeSdk();
            world_->Step(kDt);
            AdManager::Instance()->SetupAds();
        }
        LoadStage();
    }
    ~AdsBench() {
        // The services were built on the world, so they go first. The folder goes last; remove_all
        // deletes the links themselves and not what they point to, and the error_code keeps the
        // destructor from throwing.
        sdk_.reset();
        world_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void LoadStage() {
        // Additive loading keeps the main scene in place beside the stage.
        stage_ = world_->scenes().LoadScene("bench/Stage", Engine::LoadSceneMode::Additive);
        world_->scenes().SetActiveScene(stage_);
        world_->Step(kDt);
    }
    void UnloadStage() {
        // With no stage loaded this just steps one frame, so a repeated call does no harm.
        if (stage_) world_->scenes().UnloadSceneAsync(stage_);
        stage_ = nullptr;
        world_->Step(kDt);
    }
    int scenes() const { return world_->scenes().sceneCount(); }
    void Seconds(float s) {
        // Simulated time, not wall clock, in whole frames: 0.7 s takes about 42 steps.
        for (float t = 0; t < s; t += kDt) world_->Step(kDt);
    }
    Engine::World& world() { return *world_; }
    Sdk::LocalAdMediation& ads() {
        // The cast is not checked at run time, so it holds only while the services use the local
        // mediation.
        return static_cast<Sdk::LocalAdMediation&>(sdk_->adMediation());
    }
    Sdk::Services& sdk() { return *sdk_; }

  private:
    // Items come in pairs that share a name: i 0 and 1 become "Item0 (1)" and "Item0 (2)", and 200
    // items give 100 names. Pass an even count, because every name is listed with a count of 2.
    void ReplaceItems(Json& scene, int count) {
        Json children = Json::array(), counts = Json::array(), guids = Json::array();
        for (int i = 0; i < count; ++i) {
            const std::string name = "Item" + std::to_string(i / 2);
            const std::string guid = "ad-bench-" + std::to_string(i);
            // Lays out rows of 20 at a spacing of 0.5: i 45 is column 5, row 2, at (-2.5, -1.5). A
            // collider radius of 0.2 stays below half the spacing, so neighbours do not overlap.
            children.push_back({{"name", name + " (" + std::to_string(i % 2 + 1) + ")"},
                                {"layer", 8},
                                {"position", {(i % 20) * 0.5 - 5.0, (i / 20) * 0.5 - 2.5, 0}},
                                {"components",
                                 {{{"type", "Marrowby.Game.TargetItem"}, {"guid", guid}},
                                  {{"type", "MeshRenderer"}},
                                  {{"type", "SphereCollider"}, {"radius", 0.2}}}}});
            // The guid must equal the one on the TargetItem above, as this table ties each guid to
            // its name.
            guids.push_back({{"Name", name}, {"Guid", guid}});
            if (i % 2 == 0) counts.push_back({{"Name", name}, {"Count", 2}});
        }
        for (Json& o : scene["objects"])
            if (o["name"] == "TestStage") o["children"] = children;
        fs::create_directories(root_ / "md/TestStage");
        std::ofstream(root_ / "md/TestStage/E61F1813-211B-4C37-B8F5-89B44A75F2A2.json")
            << Json{{"Data", counts}}.dump();
        std::ofstream(root_ / "md/TestStage/24587B38-09D7-43FF-8270-6AEC519D045E.json")
            << Json{{"Data", guids}}.dump();
    }

    fs::path root_;
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Sdk::Services> sdk_;
    Engine::Scene* stage_ = nullptr;
};

// Setup and the two simulated seconds lie outside the state loop, so only the single Step is
// timed. The advertising cost is the difference between argument 1 and argument 0.
void BM_LiveStageFrame(benchmark::State& state) {
    AdsBench bench(200, state.range(0) != 0);
    bench.Seconds(2.0f);  // the formats have loaded
    for (auto _ : state) bench.world().Step(kDt);
    state.SetLabel(state.range(0) ? "with ad manager, pacing and lens hint" : "without");
}
BENCHMARK(BM_LiveStageFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One cycle: a stage loads; by turns an interstitial (the miss limit of 1) or a rewarded lens use
// runs under a fill, a no fill or a display failure; every third stage is unloaded while the
// advertisement is still up.
void Cycle(AdsBench& bench, int i) {
    auto& ads = bench.ads();
    for (Sdk::AdFormat f : {Sdk::AdFormat::Interstitial, Sdk::AdFormat::Rewarded}) {
        // A reference into the mediation's own script, so the values apply to this cycle's stage,
        // which loads afterwards.
        auto& s = ads.formatScript(f);
        s.loadDelay = 0.1;
        s.timeOnScreen = 0.5;
        // Of every five cycles one gets no fill and one fails to display. With the alternation by
        // 2 and the early unload by 3, each combination comes up within 30 cycles, so the 100
        // warm-up cycles meet them all. Cycle 7, for example, is a rewarded one with a display
        // failure that runs for 0.7 s.
        s.fill = i % 5 != 1;
        s.displayFails = i % 5 == 2;
    }
    bench.LoadStage();
    auto* hub = Marrowby::Service::GameProgressNotifyService::Instance();
    if (i % 2 == 0) {
        hub->NotifyItemUnmatched();
    } else if (auto* lens =
                   bench.world()
                       .FindFirstObjectByType<Marrowby::UI::MagnifyLensButtonPresenter>()) {
        hub->NotifyItemFound(nullptr, false);
        hub->NotifySelectingItem();
        // Adding the negative of the current count brings it to zero, so the click finds no lens
        // in stock.
        SaveDataUtil::AddMagnifyLensCount(-SaveDataUtil::GetHasMagnifyLensCount());
        if (Engine::GameObject* b = lens->gameObject().FindChild("Button"))
            b->GetComponent<Engine::Button>()->Click();
    }
    // 0.1 s is shorter than the 0.5 s on screen, so the unload can come while the advertisement is
    // up; 0.7 s outlasts that time.
    bench.Seconds(i % 3 == 0 ? 0.1f : 0.7f);
    bench.UnloadStage();
    bench.Seconds(0.4f);  // what was up closes; the formats load again
}

void BM_AdSoak(benchmark::State& state) {
    AdsBench bench(0, true);
    bench.UnloadStage();  // each cycle loads its own
    // Set before the first cycle, so that a single unmatched item reaches the limit; the settings
    // file is not changed.
    bench.world()
        .resources()
        .Load<Marrowby::Data::GameSettings>("scenes/test_stage/GameSettings")
        ->errorNumberForAd = 1;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) Cycle(bench, i);  // warm-up: every path taken once
        // Used again after the 1000 cycles, so this relies on the manager outliving every stage
        // unload.
        AdManager* manager = AdManager::Instance();
        // The baselines are taken after the warm-up, so first-time allocations do not count as
        // growth.
        const long kb0 = ResidentKb();
        const size_t handlers0 = bench.ads().handlerCount();
        const size_t objects0 = bench.world().objectCount();
        const size_t log0 = bench.sdk().eventLog().lines().size();
        for (int i = 0; i < 1000; ++i) Cycle(bench, i);
        state.counters["rssGrowthKb"] = static_cast<double>(ResidentKb() - kb0);
        state.counters["sdkHandlersBefore"] = static_cast<double>(handlers0);
        state.counters["sdkHandlersAfter"] = static_cast<double>(bench.ads().handlerCount());
        state.counters["closeTargetsAfter"] =
            static_cast<double>(manager->delegateDidCloseInterstitial.count());
        state.counters["rewardTargetsAfter"] =
            static_cast<double>(manager->delegateOnReward.count());
        // Both counts are converted before subtracting; as unsigned values a drop would wrap to a
        // huge number instead of showing as negative.
        state.counters["objectsGrowth"] =
            static_cast<double>(bench.world().objectCount()) - static_cast<double>(objects0);
        state.counters["waitingWork"] =
            static_cast<double>(bench.world().scheduler().waitingCount());
        // Index 0 counts interstitials and index 1 the other formats. The search covers the whole
        // log, so shows from the warm-up are included, unlike in eventLogLines.
        size_t shows[2] = {0, 0};
        for (const auto& e : bench.sdk().eventLog().Find("ad_mediation", "show"))
            ++shows[e["format"] == "interstitial" ? 0 : 1];
        state.counters["interstitialShows"] = static_cast<double>(shows[0]);
        state.counters["rewardedShows"] = static_cast<double>(shows[1]);
        // The event log keeps every line in memory by design: the growth above is mostly it.
        state.counters["eventLogLines"] =
            static_cast<double>(bench.sdk().eventLog().lines().size() - log0);
    }
}
// One iteration is enough, as the body runs its own 1000 cycles; with more, each would overwrite
// the counters of the one before.
BENCHMARK(BM_AdSoak)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
