#pragma once
// The game's small global flags and counters in the engine's preference store: tutorial flags,
// sound and vibration, per-stage cleared flags and progress, lens counts, the first-run version.
// Every read goes to the store (absent keys give the defaults), every write goes to it at once.
// Booleans are stored as 1 and 0; any other stored number reads as true.
#include <string>

#include "engine/reactive/Subject.h"

namespace Engine {
class PreferenceStore;
}

class SaveDataUtil {
  public:
    static constexpr const char* FirstDownloadVerNum = "FirstDLVerNum";
    static constexpr const char* IsTapTutorialDoneStr = "IsTapTutorialDone";
    static constexpr const char* IsRotateModeTutorialDoneStr = "IsRotateModeTutorialDone";
    static constexpr const char* IsLensTutorialDoneStr = "IsLensTutorialDoneStr";
    static constexpr const char* IsCompassTutorialDoneStr = "IsCompassTutorialDoneStr";
    static constexpr const char* StageClearStatusStr = "StageClearStatus";
    static constexpr const char* StageProgressStr = "StageProgress";
    static constexpr const char* LastStageIndexStr = "LastStageIndex";
    static constexpr const char* ShowInterstitialCount = "ShowInterstitialCount";
    static constexpr const char* IsSoundOnStr = "IsSoundOn";
    static constexpr const char* IsVibrationOnStr = "IsVibrationOn";
    static constexpr const char* HasMagnifyLensCount = "HasMagnifyLensCount";
    static constexpr const char* MagnifyLensPresentCount = "MagnifyLensPresentCount";

    SaveDataUtil() = delete;

    // Whether the tap tutorial was finished (default false).
    static bool IsTapTutorialDone();
    static void SetIsTapTutorialDone(bool done);
    // Whether the lens button granted its first free lens (default false).
    static bool IsLensTutorialDone();
    static void SetIsLensTutorialDone(bool done);
    // Sound effects and music on (default true). The setter publishes the written value, always.
    static bool IsSoundOn();
    static void SetIsSoundOn(bool on);
    // Haptic feedback on (default true).
    static bool IsVibrationOn();
    static void SetIsVibrationOn(bool on);
    // Default -1.
    static int LastStageIndex();
    static void SetLastStageIndex(int stageIndex);
    // The application version of the first run (default "").
    static std::string DownloadVersion();
    static void SetDownloadVersion(const std::string& version);

    // Whether stage `stageIndex` (0-based) was ever cleared (default false).
    static bool IsStageCleared(int stageIndex);
    // Marks stage `stageIndex` cleared; nothing clears the mark again.
    static void SetStageCleared(int stageIndex);
    // Percentage of stage `stageIndex`'s items found, 0 to 100 (default 0).
    static int GetStageProgress(int stageIndex);
    static void SetStageProgress(int stageIndex, int progress);

    // Lenses held (default 0).
    static int GetHasMagnifyLensCount();
    // Stores the lens count minus one, then publishes on OnSoundStatusMagnifyLensCount.
    static void UseMagnifyLens();
    // Stores the lens count plus `add`, then publishes on OnSoundStatusMagnifyLensCount.
    static void AddMagnifyLensCount(int add);
    // Free lens presents taken (default 0).
    static int GetMagnifyLensPresentCount();
    // Stores the presents taken plus one; publishes nothing.
    static void UseMagnifyLensPresent();
    // Default 0.
    static int GetShowInterstitialCount();
    // Stores the count plus one; publishes nothing.
    static void IncrementShowInterstitialCount();

    // Each value written to IsSoundOn in the current world.
    static Engine::Observable<bool> OnSoundStatusChange();
    // One empty value for each lens count change made here in the current world.
    static Engine::Observable<Engine::Unit> OnSoundStatusMagnifyLensCount();

  private:
    // The running world's store; none outside a world (reads then give defaults, writes are lost).
    static Engine::PreferenceStore* Store();
    static bool GetFlag(const std::string& key, bool def);
    static void SetFlag(const std::string& key, bool on);
    static int GetInt(const std::string& key, int def);
    static void SetInt(const std::string& key, int value);
    static void AddToInt(const std::string& key, int add);
    // "{prefix}{stageIndex}", e.g. StageClearStatus12.
    static std::string StageKey(const char* prefix, int stageIndex);

    struct Events;
    // The current world's subjects; outside any world, the calling thread's.
    static Events& CurrentEvents();
};
