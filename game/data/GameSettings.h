#pragma once
// The game's shared settings asset: the stage list, the tap hit-test values, the match effect, the
// win delay, the advertisement pacing and a few run-time values. Every holder of the one asset sees
// what another writes at run time; nothing written is saved, so each run starts from the file.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"

namespace Engine {
class World;
}

namespace Marrowby::Data {

// One entry of the stage list.
class StageInfo {
  public:
    std::string SceneName;  // the stage scene, loaded on top of the main scene
    std::string Icon;       // sprite key of the stage picture

    // The scene name.
    const std::string& GetSceneName() const { return SceneName; }
    // The sprite key of the stage picture.
    const std::string& GetIcon() const { return Icon; }
};

class GameSettings : public Engine::Asset {
  public:
    static constexpr const char* kAssetName = "data/GameSettings";

    // The shipped settings asset, shared with every other holder; when it is missing or
    // unreadable, a default one (no stages) after one log line.
    static std::shared_ptr<GameSettings> LoadShared(Engine::World& world);

    int targetItemLayerMask = 0;            // layers the tap hit test considers (bit per layer)
    Engine::TemplatePtr startEffectPrefab;  // effect spawned where a pair completes
    std::vector<StageInfo> stageInfos;      // the position in the list is the stage index
    float clearShowDelayTime = 0.0f;        // seconds between the last pair and the win sequence
    float tapDetectRadius = 0.0f;           // world units, radius of the tap sphere cast
    int adInterval = 0;                     // seconds between interstitial offers
    int errorNumberForAd = 0;               // misses that trigger an interstitial offer
    int CurStageIndex = 0;                  // 0-based index of the stage being played
    float CurSizeScale = 1.0f;              // size scale of the stage view
    bool UsingItem = false;                 // while true no free lens is offered

    // Copies the advertisement pacing from the tuning values (defaults 120 s and 8 misses).
    void PopulateGaRemoteConfigData();
    // Number of stages in the list.
    int GetStageCount() const;
    // Whether `stageIndex` names an entry of the stage list.
    bool IsValidStageIndex(int stageIndex) const;
    // Scene name of stage `stageIndex`; "" (and one log line) when there is no such stage.
    std::string GetStageSceneName(int stageIndex) const;
    // Icon sprite key of stage `stageIndex`; "" (and one log line) when there is no such stage.
    std::string GetStageIcon(int stageIndex) const;

    void BindFields(Engine::FieldReader& r) override;

  private:
    const StageInfo* Stage(int stageIndex) const;
};

}  // namespace Marrowby::Data
