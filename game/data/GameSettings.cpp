/*
 * Fills the shared settings from their asset, supplies a default object when that fails, and
 * answers stage lookups with a range check. The stage list is taken as raw JSON and checked entry
 * by entry, while the other values bind directly. The scene and icon getters both go through
 * Stage, so a wrong index gives a log line and an empty string, not a read past the list.
 * PopulateGaRemoteConfigData belongs after loading, as it overwrites the pacing that the asset
 * supplied.
 */
#include "game/data/GameSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/config/ConfigManager.h"

ENGINE_REGISTER_ASSET(Marrowby::Data::GameSettings, "GameSettings");

namespace Marrowby::Data {

using App::Core::Manager::ConfigManager;

namespace {

// An absent or null member reads as an empty string; a number or other type is reported with the
// entry's index.
std::string StringMember(Engine::FieldReader& r, const Engine::Json& entry, size_t index,
                         const char* name) {
    auto it = entry.find(name);
    if (it == entry.end() || it->is_null()) return {};
    if (!it->is_string())
        r.Fail("entry " + std::to_string(index) + ": \"" + name + "\" must be a string");
    return it->get<std::string>();
}

}  // namespace

void GameSettings::BindFields(Engine::FieldReader& r) {
    r("targetItemLayerMask", targetItemLayerMask);
    r("startEffectPrefab", startEffectPrefab);
    Engine::Json stages;
    r("stageInfos", stages);
    if (!stages.is_null()) {
        if (!stages.is_array()) r.Fail("expected an array of stages");
        // Clearing first makes a repeated bind replace the list; without it each stage would be
        // listed twice. A null list skips this block and leaves the present stages alone.
        stageInfos.clear();
        for (size_t i = 0; i < stages.size(); ++i) {
            const Engine::Json& entry = stages[i];
            if (!entry.is_object()) r.Fail("entry " + std::to_string(i) + " is not an object");
            // Refusing other keys catches a misspelling such as "Scenename", which would otherwise
            // pass as a missing scene name.
            for (auto it = entry.begin(); it != entry.end(); ++it)
                if (it.key() != "SceneName" && it.key() != "Icon")
                    r.Fail("entry " + std::to_string(i) + ": unknown member \"" + it.key() + "\"");
            stageInfos.push_back(
                {StringMember(r, entry, i, "SceneName"), StringMember(r, entry, i, "Icon")});
        }
    }
    r("clearShowDelayTime", clearShowDelayTime);
    r("tapDetectRadius", tapDetectRadius);
    r("adInterval", adInterval);
    r("errorNumberForAd", errorNumberForAd);
    r("CurStageIndex", CurStageIndex);
    r("UsingItem", UsingItem);
}

std::shared_ptr<GameSettings> GameSettings::LoadShared(Engine::World& world) {
    std::string problem;
    try {
        if (auto settings = world.resources().Load<GameSettings>(kAssetName)) return settings;
        problem = "it is not a GameSettings asset";
    } catch (const Engine::ContentError& e) {
        problem = e.what();
    }
    world.log().Error("GameSettings: cannot use " + std::string(kAssetName) + " (" + problem +
                      "); running with no stages");
    // Callers can use the result without a null test. Each failed call makes a separate object, so
    // values written to one are not seen through another.
    return std::make_shared<GameSettings>();
}

void GameSettings::PopulateGaRemoteConfigData() {
    ConfigManager* config = ConfigManager::Instance();
    adInterval = config ? config->GetAdInterval() : ConfigManager::DefaultValue::AdInterval;
    errorNumberForAd =
        config ? config->GetErrorNumForAd() : ConfigManager::DefaultValue::ErrorNumForAd;
}

int GameSettings::GetStageCount() const { return static_cast<int>(stageInfos.size()); }

bool GameSettings::IsValidStageIndex(int stageIndex) const {
    // With 3 stages, 0 to 2 pass while -1 and 3 do not; an empty list passes none.
    return stageIndex >= 0 && stageIndex < GetStageCount();
}

// The pointer leads into stageInfos and holds only until that list changes; the public getters
// return copies of the strings instead.
const StageInfo* GameSettings::Stage(int stageIndex) const {
    if (IsValidStageIndex(stageIndex)) return &stageInfos[static_cast<size_t>(stageIndex)];
    if (Engine::World* world = Engine::World::Current())
        world->log().Error("GameSettings: there is no stage " + std::to_string(stageIndex) +
                           " in a list of " + std::to_string(GetStageCount()));
    return nullptr;
}

std::string GameSettings::GetStageSceneName(int stageIndex) const {
    const StageInfo* stage = Stage(stageIndex);
    return stage ? stage->SceneName : std::string();
}

std::string GameSettings::GetStageIcon(int stageIndex) const {
    const StageInfo* stage = Stage(stageIndex);
    return stage ? stage->Icon : std::string();
}

}  // namespace Marrowby::Data
