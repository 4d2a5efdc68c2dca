#include "game/creative/CreativeSceneSwap.h"

#include "engine/core/World.h"
#include "engine/tasks/Task.h"
#include "game/data/GameSettings.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"

namespace Marrowby::ForCreative {

namespace {

using State = GameManager::GameState;

// One per world; the flag outlives nothing it must not: a swap frame freed after its world holds
// only a weak reference.
struct SwapState {
    explicit SwapState(Engine::World&) {}
    std::shared_ptr<bool> busy = std::make_shared<bool>(false);
};

struct BusyUntilDone {
    std::weak_ptr<bool> flag;
    ~BusyUntilDone() {
        if (auto f = flag.lock()) *f = false;
    }
};

void Write(State s) {
    if (GameManager* gm = GameManager::Instance()) gm->ChangeStateWithoutEvent(s);
}

// Owned by the stage manager (its first parameter), so it outlives the scene it unloads.
Engine::Task<> SwapToStage(StageManager& stages, std::string sceneName, std::weak_ptr<bool> busy) {
    BusyUntilDone guard{std::move(busy)};
    co_await stages.ClearStage();
    stages.LoadPlayStage(sceneName);
    Write(State::Play);
}

Engine::Task<> SwapToList(StageManager& stages, std::weak_ptr<bool> busy) {
    BusyUntilDone guard{std::move(busy)};
    co_await stages.ClearStage();
    stages.LoadStageListScene();
    Write(State::StageList);
}

// The stage manager, or null when the swap is refused (after one log line).
StageManager* Start(Engine::World& world, const std::string& what) {
    if (CreativeSceneSwap::Busy(world)) {
        world.log().Info("CreativeSceneSwap: " + what + " ignored; a swap is under way");
        return nullptr;
    }
    StageManager* stages = StageManager::Instance();
    if (!stages) world.log().Error("CreativeSceneSwap: " + what + " refused; no stage manager");
    return stages;
}

}  // namespace

bool CreativeSceneSwap::Busy(Engine::World& world) { return *world.service<SwapState>().busy; }

bool CreativeSceneSwap::ToStage(Engine::World& world, const std::string& sceneName,
                                const std::shared_ptr<Data::GameSettings>& settings) {
    StageManager* stages = Start(world, "stage " + sceneName);
    if (!stages) return false;
    if (settings)
        for (int i = 0; i < settings->GetStageCount(); ++i)
            if (settings->stageInfos[static_cast<size_t>(i)].SceneName == sceneName) {
                settings->CurStageIndex = i;
                break;
            }
    auto& busy = world.service<SwapState>().busy;
    *busy = true;
    SwapToStage(*stages, sceneName, busy).RunOn(*stages);
    return true;
}

bool CreativeSceneSwap::ToList(Engine::World& world) {
    StageManager* stages = Start(world, "the stage list");
    if (!stages) return false;
    auto& busy = world.service<SwapState>().busy;
    *busy = true;
    SwapToList(*stages, busy).RunOn(*stages);
    return true;
}

}  // namespace Marrowby::ForCreative
