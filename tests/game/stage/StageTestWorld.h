#pragma once
// A world playing the sample test stage ("test_stage/PairStage") on top of a small main scene
// ("test_stage/Main": game manager, sound manager, input manager, event system), stepped by hand
// at 0.1 s. Resources come from a temporary root that links the repository's scenes, templates,
// sounds, item icons and master data, so a test can add generated stages of its own; player data
// lives in a temporary persistent folder.
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "game/data/GameSettings.h"
#include "game/flow/GameManager.h"
#include "game/stage/GameProgressNotifyService.h"
#include "game/stage/ItemPairMatcher.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/TargetItem.h"
#include "sdk/common/Services.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace StageTest {

using State = GameManager::GameState;
inline constexpr const char* kStage = "test_stage/PairStage";
inline constexpr const char* kStageKey = "TestStage";

class StageTestWorld : public TestSupport::TestWorld {
  protected:
    StageTestWorld() {
        namespace fs = std::filesystem;
        const fs::path repo = MARROWBY_RESOURCE_DIR;
        const fs::path res = resources.path();
        fs::create_directories(res / "scenes");
        fs::create_directories(res / "md");
        fs::create_directory_symlink(repo / "scenes/test_stage", res / "scenes/test_stage");
        fs::create_directory_symlink(repo / "templates", res / "templates");
        fs::create_directory_symlink(repo / "scenes/test_stage/sounds", res / "sounds");
        fs::create_directory_symlink(repo / "scenes/test_stage/sprites", res / "sprites");
        fs::create_directory_symlink(repo / "scenes/test_stage/md" / kStageKey,
                                     res / "md" / kStageKey);
        Remake({resources.path(), data.path()});
        world().platform().isDevelopmentBuild = true;  // keeps the log on for tests that read it
        sdk = std::make_unique<Sdk::Services>(world());
    }
    // The world goes before its folders, so its last save-file writes land in them.
    ~StageTestWorld() override {
        sdk.reset();
        Remake({});
    }

    // Loads the main scene, then the stage on top of it as the active scene, and runs one frame
    // so every component of the stage has started.
    Engine::Scene* LoadStage(const std::string& stage = kStage) {
        if (!world().scenes().GetSceneByName("test_stage/Main"))
            world().scenes().LoadScene("test_stage/Main");
        Engine::Scene* s = world().scenes().LoadScene(stage, Engine::LoadSceneMode::Additive);
        if (s) world().scenes().SetActiveScene(s);
        Step();
        return s;
    }
    // Loads the sample test stage changed by `edit` (its scene data), saved as "gen/" + name.
    Engine::Scene* LoadEditedStage(const std::string& name,
                                   const std::function<void(nlohmann::ordered_json&)>& edit) {
        auto scene = nlohmann::ordered_json::parse(
            std::ifstream(std::string(MARROWBY_RESOURCE_DIR) + "/scenes/" + kStage + ".json"));
        edit(scene);
        resources.Write("scenes/gen/" + name + ".json", scene.dump());
        return LoadStage("gen/" + name);
    }
    // Unloads a stage; done by the end of the next frame.
    void UnloadStage(Engine::Scene* stage) {
        world().scenes().UnloadSceneAsync(stage);
        Step();
    }

    // An item by object name, found or not.
    Marrowby::Game::TargetItem* Item(const std::string& objectName) {
        for (Engine::GameObject* root : world().FindAllRoots()) {
            std::vector<Marrowby::Game::TargetItem*> items;
            root->GetComponentsInChildren(items, true);
            for (auto* item : items)
                if (item->gameObject().name() == objectName) return item;
        }
        return nullptr;
    }
    Marrowby::Game::StageDataHolder* Holder() {
        return world().FindFirstObjectByType<Marrowby::Game::StageDataHolder>();
    }
    Marrowby::Game::ItemPairMatcher* Matcher() {
        return world().FindFirstObjectByType<Marrowby::Game::ItemPairMatcher>();
    }
    State CurrentState() { return GameManager::Instance()->State(); }
    std::shared_ptr<Marrowby::Data::GameSettings> Settings() {
        return world().resources().Load<Marrowby::Data::GameSettings>(
            "scenes/test_stage/GameSettings");
    }

    // Builds one object tree from scene data into the active scene and runs its creation handlers.
    Engine::GameObject* Spawn(const nlohmann::ordered_json& object,
                              Engine::GameObject* parent = nullptr) {
        auto loaded = Engine::BuildObjects(world(), nlohmann::ordered_json::array({object}), "test",
                                           world().scenes().GetActiveScene(), parent);
        Engine::AwakeObjects(world(), loaded);
        return loaded.roots.front();
    }
    // An item with a unit sphere collider on the target layer, outside the item root.
    Marrowby::Game::TargetItem* SpawnItem(const std::string& name, const std::string& guid,
                                          glm::vec3 position) {
        return Spawn({{"name", name},
                      {"layer", 8},
                      {"position", {position.x, position.y, position.z}},
                      {"components",
                       {{{"type", "Marrowby.Game.TargetItem"}, {"guid", guid}},
                        {{"type", "MeshRenderer"}},
                        {{"type", "SphereCollider"}, {"radius", 0.5}}}}})
            ->GetComponent<Marrowby::Game::TargetItem>();
    }

    // Screen pixels of a world point through the stage's main camera.
    glm::vec2 ScreenOf(const glm::vec3& worldPoint) {
        return glm::vec2(Engine::Camera::Main(world())->WorldToScreenPoint(worldPoint));
    }
    glm::vec2 ScreenOf(const Marrowby::Game::TargetItem* item) {
        return ScreenOf(item->transform().position());
    }
    // A finger goes down, runs `holdFrames` frames, and lifts `moved` pixels away.
    void Tap(glm::vec2 screen, int holdFrames = 1, glm::vec2 moved = {0, 0}) {
        auto& input = Engine::Input::Of(world());
        input.Inject(0, Engine::TouchPhase::Began, screen);
        Step(holdFrames);
        input.Inject(0, Engine::TouchPhase::Ended, screen + moved);
        Step();
    }
    // The item found by the player's tap, reported in the frame of the release.
    void TapItem(const std::string& objectName) { Tap(ScreenOf(Item(objectName))); }

    // From now on the hub's events go into `hubEvents` as short lines ("selecting", "unselected",
    // "unmatched", "matched Cup (1)+Cup (2) 0/6", "progress 33"), heard by a listener that
    // survives stage loads. It subscribed after the stage's components, so what they publish while
    // handling an event comes before that event's own line ("progress 33" before its "matched").
    void ListenToHub() {
        using Hub = Marrowby::Service::GameProgressNotifyService;
        auto* hub = Hub::Instance();
        auto* owner = world()
                          .CreateObject("HubListener", world().scenes().persistentScene())
                          ->AddComponent<Listener>();
        auto name = [](const Marrowby::Game::TargetItem* i) {
            return i ? i->gameObject().name() : std::string("none");
        };
        hub->ObservableOnSelectingItem().Subscribe(
            owner, [this](const Engine::Unit&) { hubEvents.push_back("selecting"); });
        hub->ObservableOnUnselectedItem().Subscribe(
            owner, [this](const Engine::Unit&) { hubEvents.push_back("unselected"); });
        hub->ObservableOnItemUnmatched().Subscribe(
            owner, [this](const Engine::Unit&) { hubEvents.push_back("unmatched"); });
        hub->ObservableOnItemMatched().Subscribe(
            owner, [=, this](const Hub::NotifyItemMatchedParam& p) {
                hubEvents.push_back("matched " + name(p.ItemA) + "+" + name(p.ItemB) + " " +
                                    std::to_string(p.FoundItemCount) + "/" +
                                    std::to_string(p.TotalItemCount));
            });
        hub->ObservableOnStageProgressChanged().Subscribe(owner, [this](const float& p) {
            hubEvents.push_back("progress " + std::to_string(static_cast<int>(p)));
        });
    }
    std::vector<std::string> TakeHubEvents() { return std::exchange(hubEvents, {}); }

    // Every audible one-shot so far, emptied.
    std::vector<std::string> TakeSounds() {
        auto& audio = Engine::Audio::Of(world());
        auto played = audio.PlayedOneShots();
        audio.Clear();
        for (auto& key : played) key = key.substr(key.rfind('/') + 1);
        return played;
    }

    // Writes master data for a generated stage `key` with `pairs` pairs named "Item<i>".
    void WriteMasterData(const std::string& key, int pairs) {
        nlohmann::ordered_json counts = nlohmann::ordered_json::array(),
                               guids = nlohmann::ordered_json::array();
        for (int i = 0; i < pairs; ++i) {
            counts.push_back({{"Name", "Item" + std::to_string(i)}, {"Count", 2}});
            for (int k = 0; k < 2; ++k)
                guids.push_back({{"Name", "Item" + std::to_string(i)}, {"Guid", GuidOf(i, k)}});
        }
        resources.Write("md/" + key + "/E61F1813-211B-4C37-B8F5-89B44A75F2A2.json",
                        nlohmann::ordered_json{{"Data", counts}}.dump());
        resources.Write("md/" + key + "/24587B38-09D7-43FF-8270-6AEC519D045E.json",
                        nlohmann::ordered_json{{"Data", guids}}.dump());
    }
    static std::string GuidOf(int pair, int k) {
        return "gen-" + std::to_string(pair) + "-" + std::to_string(k);
    }

    struct Listener : Engine::Component {};
    std::vector<std::string> hubEvents;
    TestSupport::TempFolder resources;
    TestSupport::TempFolder data;
    std::unique_ptr<Sdk::Services> sdk;
};

}  // namespace StageTest
