#pragma once
// A development-build world over the bundled resources, its player data in a temporary folder,
// with a small main scene ("test_creative/Main": game manager, stage manager, sound, input, event
// system). Tests open the movie build's stage list and play the bundled stages from it.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/creative/StageBtnForCreative.h"
#include "game/creative/StageListForCreative.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveReadWriter.h"
#include "game/flow/GameManager.h"
#include "sdk/common/Services.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace CreativeTest {

using State = GameManager::GameState;
using Marrowby::ForCreative::StageBtnForCreative;
using Marrowby::ForCreative::StageListForCreative;

class CreativeTestWorld : public TestSupport::TestWorld {
  protected:
    CreativeTestWorld() {
        Remake({"", data.path()});
        world().platform().isDevelopmentBuild = true;
        sdk = std::make_unique<Sdk::Services>(world());
    }
    ~CreativeTestWorld() override {
        sdk.reset();
        Remake({});
        Marrowby::Data::SaveReadWriter::SetPersistentDataPath("");
    }

    // Loads the main scene and opens the stage list as the start-up chain of a movie build does.
    void OpenList() {
        if (!world().scenes().GetSceneByName("test_creative/Main")) {
            world().scenes().LoadScene("test_creative/Main");
            Step();  // the stage manager starts listening to scene loads
        }
        GameManager::Instance()->SetState(State::StageList);
        Step(2);
    }
    StageListForCreative* List() { return world().FindFirstObjectByType<StageListForCreative>(); }
    StageBtnForCreative* Button(const std::string& stage) {
        if (StageListForCreative* list = List())
            for (const auto& ref : list->buttons())
                if (ref && ref->stageData().Name == stage) return ref.get();
        return nullptr;
    }
    State CurrentState() { return GameManager::Instance()->State(); }
    bool Loaded(const std::string& scene) {
        Engine::Scene* s = world().scenes().GetSceneByName(scene);
        return s && s->isLoaded();
    }
    std::shared_ptr<Marrowby::Data::GameSettings> Settings() {
        return Marrowby::Data::GameSettings::LoadShared(world());
    }
    std::string SaveFile(const std::string& root) { return data / ("SaveData/" + root + ".json"); }

    TestSupport::TempFolder data;
    std::unique_ptr<Sdk::Services> sdk;
};

}  // namespace CreativeTest
