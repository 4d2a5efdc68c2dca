// Stage play at scale: the hit test of one tap on stages of growing item counts, and whole frames
// of a live stage (main scene managers, the stage's holder, matcher, pick-up, slots and progress
// bar) with nothing happening and with a finger that keeps picking, missing and cancelling.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/data/GameSettings.h"
#include "game/flow/GameManager.h"
#include "game/stage/CameraController.h"
#include "game/stage/PickUpHandler.h"
#include "game/stage/TargetItem.h"
#include "game/stage/TutorialPresenter.h"
#include "sdk/common/Services.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A stage of `count` items (count / 2 pairs) on a grid filling the view of an orthographic
// camera, with the test stage's HUD and settings, in a temporary resources folder.
class GeneratedStage {
  public:
    // `extra`: objects added to the stage scene (references may name "BenchStage/Item0 (1)").
    explicit GeneratedStage(int count, const Json& extra = Json::array()) {
        std::string pattern = (fs::temp_directory_path() / "marrowby-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        const fs::path repo = MARROWBY_RESOURCE_DIR;
        fs::create_directories(root_ / "res/scenes/bench");
        fs::create_directory_symlink(repo / "scenes/test_stage", root_ / "res/scenes/test_stage");
        fs::create_directory_symlink(repo / "templates", root_ / "res/templates");
        fs::create_directory_symlink(repo / "scenes/test_stage/sounds", root_ / "res/sounds");
        WriteStage(count, extra);
        world_ = std::make_unique<Engine::World>(
            Engine::WorldOptions{(root_ / "res").string(), (root_ / "data").string()});
        world_->scenes().LoadScene("test_stage/Main");
        world_->scenes().SetActiveScene(
            world_->scenes().LoadScene("bench/Stage", Engine::LoadSceneMode::Additive));
        world_->Step(kDt);
        auto* cam = Engine::Camera::Main(*world_);
        for (auto* item : world_->FindObjectsByType<Marrowby::Game::TargetItem>())
            screen_.push_back(glm::vec2(cam->WorldToScreenPoint(item->transform().position())));
    }
    ~GeneratedStage() {
        world_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    Engine::World& world() { return *world_; }
    const std::vector<glm::vec2>& itemScreenPoints() const { return screen_; }
    static constexpr float kDt = 1.0f / 60.0f;

  private:
    void WriteStage(int count, const Json& extra) {
        const int cols = std::max(
            1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count) * 0.5625f))));
        const int rows = (count + cols - 1) / cols;
        const float size = std::max(static_cast<float>(rows) * 0.6f + 1.0f,
                                    (static_cast<float>(cols) * 0.6f + 1.0f) / 0.5625f);
        Json items = Json::array(), counts = Json::array(), guids = Json::array();
        for (int i = 0; i < count; ++i) {
            const std::string name = "Item" + std::to_string(i / 2),
                              guid = "bench-" + std::to_string(i);
            const float x =
                (static_cast<float>(i % cols) - static_cast<float>(cols - 1) * 0.5f) * 1.2f;
            const float y =
                (static_cast<float>(i / cols) - static_cast<float>(rows - 1) * 0.5f) * 1.2f;
            items.push_back({{"name", name + " (" + std::to_string(i % 2 + 1) + ")"},
                             {"layer", 8},
                             {"position", {x, y, 0}},
                             {"components",
                              {{{"type", "Marrowby.Game.TargetItem"}, {"guid", guid}},
                               {{"type", "MeshRenderer"}},
                               {{"type", "SphereCollider"}, {"radius", 0.5}}}}});
            guids.push_back({{"Name", name}, {"Guid", guid}});
            if (i % 2 == 0) counts.push_back({{"Name", name}, {"Count", i + 1 < count ? 2 : 1}});
        }
        Write("res/md/BenchStage/E61F1813-211B-4C37-B8F5-89B44A75F2A2.json",
              Json{{"Data", counts}});
        Write("res/md/BenchStage/24587B38-09D7-43FF-8270-6AEC519D045E.json", Json{{"Data", guids}});

        // The test stage with its items and its camera replaced.
        std::ifstream in(MARROWBY_RESOURCE_DIR "/scenes/test_stage/PairStage.json");
        Json scene = Json::parse(in);
        for (Json& o : scene["objects"]) {
            if (o["name"] == "TestStage") o = {{"name", "BenchStage"}, {"children", items}};
            if (o["name"] == "Main Camera") o["components"][0]["orthographicSize"] = size;
            if (o["name"] == "StageSystem")
                o["components"][1]["_itemRootTran"] = {{"ref", "BenchStage"}};
        }
        for (const Json& o : extra) scene["objects"].push_back(o);
        Write("res/scenes/bench/Stage.json", scene);
    }
    void Write(const std::string& name, const Json& j) {
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name) << j.dump();
    }

    fs::path root_;
    std::unique_ptr<Engine::World> world_;
    std::vector<glm::vec2> screen_;
};

// Steps a frame and keeps its duration, since a frame with a tap costs more than the mean; the
// 99th percentile leaves out the one-off first loads of sounds and the machine's own hiccups.
struct FrameTimes {
    std::vector<double> us;
    void Step(Engine::World& world) {
        const auto t0 = std::chrono::steady_clock::now();
        world.Step(GeneratedStage::kDt);
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    void Report(benchmark::State& state) {
        if (us.empty()) return;
        std::sort(us.begin(), us.end());
        state.counters["p99FrameUs"] = us[us.size() * 99 / 100];
    }
};

void BM_TapHitTest(benchmark::State& state) {
    GeneratedStage stage(static_cast<int>(state.range(0)));
    auto* pickUp = stage.world().FindFirstObjectByType<Marrowby::Game::PickUpHandler>();
    const auto& points = stage.itemScreenPoints();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const glm::vec2 p = points[(i++ * 7919) % points.size()];
        auto* item = pickUp->HitTest({p, 0.0f});
        hits += item != nullptr;
        benchmark::DoNotOptimize(item);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_IdleStageFrame(benchmark::State& state) {
    GeneratedStage stage(static_cast<int>(state.range(0)));
    for (auto _ : state) stage.world().Step(GeneratedStage::kDt);
}

// A finger taps every 6 frames: an item, one of the next pair (a miss), the first again (a
// cancel), so picks, pulses, sounds, haptics, slot flips and hub events keep coming and the stage
// never ends.
void BM_BusyStageFrame(benchmark::State& state) {
    GeneratedStage stage(static_cast<int>(state.range(0)));
    auto& input = Engine::Input::Of(stage.world());
    const auto& points = stage.itemScreenPoints();  // in creation order: item i is of pair i / 2
    long frame = 0;
    size_t first = 0, at = 0;
    FrameTimes frames;
    for (auto _ : state) {
        const long phase = frame % 18;
        if (phase % 6 == 0) {
            if (phase == 0) first = (static_cast<size_t>(frame / 18) * 7919) % points.size();
            at = phase == 6 ? (first + 2) % points.size() : first;
            input.Inject(0, Engine::TouchPhase::Began, points[at]);
        } else if (phase % 6 == 1) {
            input.Inject(0, Engine::TouchPhase::Ended, points[at]);
        }
        frames.Step(stage.world());
        ++frame;
    }
    frames.Report(state);
}

// Every pair of the stage found in turn, one tap each 10 frames, through its announce, vanish,
// star effects and progress; a won stage is replaced by a fresh one outside the timing.
void BM_PairingStageFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto stage = std::make_unique<GeneratedStage>(count);
    long frame = 0;
    FrameTimes frames;
    for (auto _ : state) {
        const size_t tap = static_cast<size_t>(frame / 10), item = tap;  // partners are neighbours
        if (item >= stage->itemScreenPoints().size()) {
            state.PauseTiming();
            stage = std::make_unique<GeneratedStage>(count);
            frame = 0;
            state.ResumeTiming();
            continue;
        }
        auto& input = Engine::Input::Of(stage->world());
        if (frame % 10 == 0)
            input.Inject(0, Engine::TouchPhase::Began, stage->itemScreenPoints()[item]);
        if (frame % 10 == 1)
            input.Inject(0, Engine::TouchPhase::Ended, stage->itemScreenPoints()[item]);
        frames.Step(stage->world());
        ++frame;
    }
    frames.Report(state);
}

// The hit test of the first tap on a freshly loaded stage, against the second one: the tree over
// the colliders is built while the stage loads, so the first does the work the second does (the
// same instructions); what it pays more is memory the load left cold. Between the two, a first
// tap on an item after a miss off the stage: the code of a hit test is warm, the item's path
// through the tree is not.
void TapOnFreshStage(benchmark::State& state, int warmTaps, bool missFirst) {
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<GeneratedStage> stage;  // made and dropped outside the timed part
    for (auto _ : state) {
        state.PauseTiming();
        stage.reset();
        stage = std::make_unique<GeneratedStage>(count);
        auto* pickUp = stage->world().FindFirstObjectByType<Marrowby::Game::PickUpHandler>();
        const glm::vec2 p = stage->itemScreenPoints()[stage->itemScreenPoints().size() / 2];
        if (missFirst) benchmark::DoNotOptimize(pickUp->HitTest({-1e4f, -1e4f, 0.0f}));
        for (int i = 0; i < warmTaps; ++i) benchmark::DoNotOptimize(pickUp->HitTest({p, 0.0f}));
        state.ResumeTiming();
        benchmark::DoNotOptimize(pickUp->HitTest({p, 0.0f}));
    }
}
void BM_FirstTap(benchmark::State& state) { TapOnFreshStage(state, 0, false); }
void BM_FirstItemTapAfterAMiss(benchmark::State& state) { TapOnFreshStage(state, 0, true); }
void BM_SecondTap(benchmark::State& state) { TapOnFreshStage(state, 1, false); }

// The stage turned by a camera controller, with the tap tutorial on its first pair.
Json TurnAndTutorial() {
    return Json::parse(R"J([
        {"name": "CameraSystem", "components": [{"type": "Marrowby.Game.CameraController",
         "stageRoot": {"ref": "BenchStage"}, "maxCamSize": 8, "minCamSize": 4}]},
        {"name": "Tutorial", "components": [
         {"type": "Marrowby.Game.TutorialHandler", "tutorialPresenter": {"ref": "Tutorial"},
          "tapTutorialSampleItemTran1": {"ref": "BenchStage/Item0 (1)"},
          "tapTutorialSampleItemTran2": {"ref": "BenchStage/Item0 (2)"}},
         {"type": "Marrowby.Game.TutorialPresenter",
          "_PrefabUi": {"template": "templates/TutorialUI"}, "_uiContainer": {"ref": "HUD"},
          "_pickUpHandler": {"ref": "StageSystem"}}]}])J");
}

// One frame of a drag in the tutorial's turning step: the stage root turns, the tutorial follows
// whether its second sample is in view, and the casts see every collider moved.
void BM_TutorialDragFrame(benchmark::State& state) {
    GeneratedStage stage(static_cast<int>(state.range(0)), TurnAndTutorial());
    Engine::World& world = stage.world();
    auto* presenter = world.FindFirstObjectByType<Marrowby::Game::TutorialPresenter>();
    presenter->ui()
        ->gameObject()
        .FindChild("FocusRing/FocusButton")
        ->GetComponent<Engine::Button>()
        ->Click();
    for (int i = 0; i < 60; ++i) world.Step(GeneratedStage::kDt);
    auto& input = Engine::Input::Of(world);
    glm::vec2 finger{100, 960};
    input.Inject(0, Engine::TouchPhase::Began, finger);
    world.Step(GeneratedStage::kDt);
    long frame = 0;
    FrameTimes frames;
    for (auto _ : state) {
        // Alternating steps: the movement stream drops a step equal to the one before.
        finger.x += (frame++ % 2) ? 1.0f : 2.0f;
        input.Inject(0, Engine::TouchPhase::Moved, finger);
        frames.Step(world);
    }
    frames.Report(state);
}

// The hit test of the first tap after the stage was turned: it pays for bringing the moved
// colliders up to date.
void BM_FirstTapAfterTurn(benchmark::State& state) {
    GeneratedStage stage(static_cast<int>(state.range(0)), TurnAndTutorial());
    Engine::World& world = stage.world();
    auto* pickUp = world.FindFirstObjectByType<Marrowby::Game::PickUpHandler>();
    auto* controller = world.FindFirstObjectByType<Marrowby::Game::CameraController>();
    const auto& points = stage.itemScreenPoints();
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        controller->MoveCamera({(i % 2) ? 0.001f : -0.001f, 0.0f});
        state.ResumeTiming();
        benchmark::DoNotOptimize(pickUp->HitTest({points[(i++ * 7919) % points.size()], 0.0f}));
    }
}

// One stage of the sample game loaded next to the managers' scene and unloaded with its unused
// assets, as each stage of a run (and of the soak) is.
void BM_StageLoad(benchmark::State& state) {
    Engine::World world;
    Sdk::Services sdk(world);
    world.scenes().LoadScene("test_stage/Main");
    world.Step(GeneratedStage::kDt);
    auto settings = Marrowby::Data::GameSettings::LoadShared(world);
    settings->CurStageIndex = 0;
    GameManager::Instance()->SetSettings(settings);
    for (auto _ : state) {
        Engine::Scene* scene = world.scenes().LoadScene(settings->GetStageSceneName(0),
                                                        Engine::LoadSceneMode::Additive);
        if (!scene) {
            state.SkipWithError(world.log().lines().back().text.c_str());
            break;
        }
        world.Step(GeneratedStage::kDt);
        world.scenes().UnloadSceneAsync(scene);
        world.scenes().UnloadUnusedAssets();
        world.StepFrames(3, GeneratedStage::kDt);
    }
}

}  // namespace

BENCHMARK(BM_StageLoad)->Unit(benchmark::kMicrosecond);
// Each iteration loads a stage of its own (about 2 s): 15 of them steady the mean of one tap.
BENCHMARK(BM_FirstTap)->Arg(10000)->Iterations(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstItemTapAfterAMiss)->Arg(10000)->Iterations(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecondTap)->Arg(10000)->Iterations(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TutorialDragFrame)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstTapAfterTurn)->Arg(100)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapHitTest)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleStageFrame)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyStageFrame)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairingStageFrame)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
