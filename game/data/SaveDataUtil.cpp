/*
 * Reads and writes the player's progress, options and lens counts in the current world's
 * preference store. The flag and number accessors go through GetInt and SetInt, with flags kept as
 * 0 and 1. Without a world, reads return the default and writes are dropped. Sound and lens
 * changes are also announced through Events, after the write. No method here asks the store to
 * save.
 */
#include "game/data/SaveDataUtil.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"

// The constructor taking a world lets the world create this as its service; the default one serves
// CurrentEvents outside any world.
struct SaveDataUtil::Events {
    explicit Events(Engine::World&) {}
    Events() = default;
    Engine::Subject<bool> onSoundStatusChange;
    Engine::Subject<Engine::Unit> onChangeMagnifyLensCount;
};

// A subscription belongs to the world that was current when it was made, so it hears nothing from
// another world. Outside any world each thread has its own set.
SaveDataUtil::Events& SaveDataUtil::CurrentEvents() {
    if (Engine::World* world = Engine::World::Current()) return world->service<Events>();
    thread_local Events outside;
    return outside;
}

Engine::Observable<bool> SaveDataUtil::OnSoundStatusChange() {
    return CurrentEvents().onSoundStatusChange.AsObservable();
}

// Despite its name this has nothing to do with sound: it fires when UseMagnifyLens or
// AddMagnifyLensCount runs. It carries no count, so a subscriber reads GetHasMagnifyLensCount.
Engine::Observable<Engine::Unit> SaveDataUtil::OnSoundStatusMagnifyLensCount() {
    return CurrentEvents().onChangeMagnifyLensCount.AsObservable();
}

Engine::PreferenceStore* SaveDataUtil::Store() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->prefs() : nullptr;
}

bool SaveDataUtil::GetFlag(const std::string& key, bool def) {
    return GetInt(key, def ? 1 : 0) != 0;
}

void SaveDataUtil::SetFlag(const std::string& key, bool on) { SetInt(key, on ? 1 : 0); }

int SaveDataUtil::GetInt(const std::string& key, int def) {
    Engine::PreferenceStore* store = Store();
    return store ? store->GetInt(key, def) : def;
}

void SaveDataUtil::SetInt(const std::string& key, int value) {
    if (Engine::PreferenceStore* store = Store()) store->SetInt(key, value);
}

// Saturates at the int range: a counter that wrapped would turn a huge count into a debt.
void SaveDataUtil::AddToInt(const std::string& key, int add) {
    // Widened before adding: 2147483647 + 1 would overflow an int, but here it becomes 2147483648
    // and clamps back to 2147483647.
    std::int64_t sum = std::int64_t{GetInt(key, 0)} + add;
    sum = std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max());
    SetInt(key, static_cast<int>(sum));
}

std::string SaveDataUtil::StageKey(const char* prefix, int stageIndex) {
    // The index follows the prefix in decimal with no separator, so prefix P and stage 12 give
    // P12. Changing this form would leave progress already stored unreachable.
    return prefix + std::to_string(stageIndex);
}

bool SaveDataUtil::IsTapTutorialDone() { return GetFlag(IsTapTutorialDoneStr, false); }
void SaveDataUtil::SetIsTapTutorialDone(bool done) { SetFlag(IsTapTutorialDoneStr, done); }

bool SaveDataUtil::IsLensTutorialDone() { return GetFlag(IsLensTutorialDoneStr, false); }
void SaveDataUtil::SetIsLensTutorialDone(bool done) { SetFlag(IsLensTutorialDoneStr, done); }

bool SaveDataUtil::IsSoundOn() { return GetFlag(IsSoundOnStr, true); }
void SaveDataUtil::SetIsSoundOn(bool on) {
    SetFlag(IsSoundOnStr, on);
    // Sent after the write, so a subscriber that calls IsSoundOn sees the new value. It is sent
    // even when the value did not change.
    CurrentEvents().onSoundStatusChange.OnNext(on);
}

bool SaveDataUtil::IsVibrationOn() { return GetFlag(IsVibrationOnStr, true); }
void SaveDataUtil::SetIsVibrationOn(bool on) { SetFlag(IsVibrationOnStr, on); }

// -1 means that no stage has been stored, since 0 is a real index.
int SaveDataUtil::LastStageIndex() { return GetInt(LastStageIndexStr, -1); }
void SaveDataUtil::SetLastStageIndex(int stageIndex) { SetInt(LastStageIndexStr, stageIndex); }

std::string SaveDataUtil::DownloadVersion() {
    Engine::PreferenceStore* store = Store();
    return store ? store->GetString(FirstDownloadVerNum, "") : std::string();
}
void SaveDataUtil::SetDownloadVersion(const std::string& version) {
    if (Engine::PreferenceStore* store = Store()) store->SetString(FirstDownloadVerNum, version);
}

bool SaveDataUtil::IsStageCleared(int stageIndex) {
    return GetFlag(StageKey(StageClearStatusStr, stageIndex), false);
}
void SaveDataUtil::SetStageCleared(int stageIndex) {
    SetFlag(StageKey(StageClearStatusStr, stageIndex), true);
}

int SaveDataUtil::GetStageProgress(int stageIndex) {
    return GetInt(StageKey(StageProgressStr, stageIndex), 0);
}
void SaveDataUtil::SetStageProgress(int stageIndex, int progress) {
    SetInt(StageKey(StageProgressStr, stageIndex), progress);
}

int SaveDataUtil::GetHasMagnifyLensCount() { return GetInt(HasMagnifyLensCount, 0); }
void SaveDataUtil::UseMagnifyLens() {
    // Subtracts with no floor at 0, so the caller has to know that a lens is held.
    AddToInt(HasMagnifyLensCount, -1);
    CurrentEvents().onChangeMagnifyLensCount.OnNext({});
}
void SaveDataUtil::AddMagnifyLensCount(int add) {
    AddToInt(HasMagnifyLensCount, add);
    CurrentEvents().onChangeMagnifyLensCount.OnNext({});
}

int SaveDataUtil::GetMagnifyLensPresentCount() { return GetInt(MagnifyLensPresentCount, 0); }
// Counts up where UseMagnifyLens counts down, and announces nothing.
void SaveDataUtil::UseMagnifyLensPresent() { AddToInt(MagnifyLensPresentCount, 1); }

int SaveDataUtil::GetShowInterstitialCount() { return GetInt(ShowInterstitialCount, 0); }
void SaveDataUtil::IncrementShowInterstitialCount() { AddToInt(ShowInterstitialCount, 1); }
