/*
 * Loads stage after stage into one long-lived world, wins each by calling the stage's holder
 * directly instead of through touches, and unloads it again. Memory and object counts are printed
 * at the start and the end, with memory also half way, so growth from things not released shows
 * up. Time moves in fixed steps of kFrame without waiting for a real clock, which lets many stages
 * run in seconds. RunSoak owns the world and the data folder; PlayStage needs the managers' scene
 * already loaded.
 */
#include "app/headless/SoakRun.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "engine/core/World.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tween/Tween.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveReadWriter.h"
#include "game/flow/GameManager.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/TargetItem.h"
#include "sdk/common/Services.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The second field of statm is the resident size in pages: 25000 pages of 4096 bytes give 100000
// KiB. If the file cannot be read the result is 0.
long ResidentKiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string Census(Engine::World& world) {
    return "objects " + std::to_string(world.objectCount()) + ", live handles " +
           std::to_string(world.liveHandles()) + ", subscriptions " +
           std::to_string(Engine::detail::LiveSubscriberCount()) + ", tasks " +
           std::to_string(world.scheduler().liveTaskCount()) + ", tweens " +
           std::to_string(world.tweens().activeCount()) + ", scenes " +
           std::to_string(world.scenes().sceneCount());
}

// Finds every pair of the loaded stage through the holder, as the pick-up does; true once won.
bool PlayStage(Engine::World& world, Engine::Scene* scene) {
    auto* holder = world.FindFirstObjectByType<Marrowby::Game::StageDataHolder>();
    if (!holder) return false;
    std::map<std::string, std::vector<Marrowby::Game::TargetItem*>> byName;
    // Searches the roots of this scene rather than the whole world, because the managers' scene
    // stays loaded beside it.
    for (Engine::GameObject* root : scene->GetRootGameObjects()) {
        std::vector<Marrowby::Game::TargetItem*> items;
        root->GetComponentsInChildren(items);
        for (auto* item : items) byName[item->Name()].push_back(item);
    }
    for (auto& [name, items] : byName)
        for (size_t i = 0; i + 1 < items.size(); i += 2) {
            holder->SetItemFound(items[i], false);
            // One frame passes between the two finds, so the first is handled before its partner
            // arrives.
            world.Step(kFrame);
            holder->SetItemFound(items[i + 1], false);
            // The next pair can be found once this one has finished completing.
            for (int f = 0;
                 f < 600 && GameManager::Instance()->State() == GameManager::GameState::Matched;
                 ++f)
                world.Step(kFrame);
        }
    world.Step(
        kFrame);  // a stage loaded found in full but not cleared wins a frame after it starts
    return GameManager::Instance()->State() == GameManager::GameState::Win;
}

}  // namespace

int RunSoak(const HeadlessOptions& options, int stages) {
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time out of each other's folder.
    const fs::path data =
        options.dataDir.empty()
            ? fs::temp_directory_path() / ("marrowby-soak-" + std::to_string(getpid()))
            : fs::path(options.dataDir);
    // Old saves would bring stages up with items already found. In a folder given by the caller
    // only SaveData is removed.
    fs::remove_all(data / "SaveData");
    fs::create_directories(data);
    int won = 0;
    {
        Engine::World world({"", data.string()});
        world.platform().isDevelopmentBuild = false;
        Marrowby::Data::SaveReadWriter::SetPersistentDataPath(data.string());
        Sdk::Services sdk(world);
        if (!world.scenes().LoadScene("test_stage/Main")) {
            std::fprintf(stderr, "soak: the managers' scene did not load\n");
            return 1;
        }
        world.Step(kFrame);
        auto settings = Marrowby::Data::GameSettings::LoadShared(world);
        GameManager::Instance()->SetSettings(settings);  // wins mark the stages played here
        const int count = settings->GetStageCount();
        const long startKiB = ResidentKiB();
        std::printf("soak: %d stages; start: resident %ld KiB; %s\n", stages, startKiB,
                    Census(world).c_str());
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < stages; ++i) {
            // The second half shows whether memory keeps growing once caches and the SDK event
            // log's recent window are full.
            if (i == stages / 2 && i > 0) {
                // With ten stages this prints at i = 5, after five are finished. The test for i >
                // 0 leaves it out when there is a single stage, where the half is 0.
                const long kib = ResidentKiB();
                std::printf("soak: half way, %d stages: resident %ld KiB (%+ld)\n", i, kib,
                            kib - startKiB);
            }
            // Wraps round the stage list: with five stages listed, i = 7 plays index 2. The list
            // must not be empty.
            const std::string name = settings->GetStageSceneName(i % count);
            settings->CurStageIndex = i % count;
            // The last stage left the state at Win, which PlayStage would otherwise take as a win
            // for this one.
            GameManager::Instance()->ChangeStateWithoutEvent(GameManager::GameState::Play);
            Engine::Scene* scene = world.scenes().LoadScene(name, Engine::LoadSceneMode::Additive);
            if (!scene) {
                std::fprintf(stderr, "soak: stage %s did not load\n", name.c_str());
                return 1;
            }
            world.scenes().SetActiveScene(scene);
            world.Step(kFrame);
            if (PlayStage(world, scene)) {
                ++won;
            } else if (won == i) {  // the first stage not won says why
                auto* h = world.FindFirstObjectByType<Marrowby::Game::StageDataHolder>();
                std::printf("soak: stage %s was not won (state %d, %d of %d found)\n", name.c_str(),
                            static_cast<int>(GameManager::Instance()->State()),
                            h ? h->GetCurTotalCount() : -1, h ? h->GetTotalCount() : -1);
                for (const auto& line : world.log().lines())
                    if (line.level != Engine::LogLevel::Info)
                        std::printf("  %s\n", line.text.c_str());
            }
            world.scenes().UnloadSceneAsync(scene);
            world.scenes().UnloadUnusedAssets();
            // Lets the unloading get some frames before the next stage is loaded.
            world.StepFrames(3, kFrame);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf(
            "soak: %d of %d stages won in %.2f s (%.1f stages/s); end: resident %ld KiB "
            "(%+ld); %s\n",
            won, stages, seconds, stages / seconds, ResidentKiB(), ResidentKiB() - startKiB,
            Census(world).c_str());
    }
    // Deletes the folder only if it was the temporary one made here; a folder named by the caller
    // stays.
    if (options.dataDir.empty()) fs::remove_all(data);
    return won == stages ? 0 : 1;
}
