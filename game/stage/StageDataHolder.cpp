/*
 * Keeps one stage's progress in step with its saved record. Awake opens the record and reads the
 * item total; Start relies on both to hide found items, publish the percentage and catch a stage
 * that is complete but not yet marked cleared. During play SetItemFound sends a find to the hub,
 * and a match comes back through OnItemMatched, which records both items, publishes the new
 * percentage and calls Clear once the count reaches the total. The item root's object name is the
 * key to both the record and the master data, so renaming that object changes which data the stage
 * uses.
 */
#include "game/stage/StageDataHolder.h"

#include <unordered_map>

#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/GameSettings.h"
#include "game/data/MasterDataReader.h"
#include "game/data/SaveDataUtil.h"
#include "game/data/StageProgressDataStore.h"
#include "game/flow/GameManager.h"
#include "game/foundation/BehaviourExtension.h"
#include "game/stage/TargetItem.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::StageDataHolder, "Marrowby.Game.StageDataHolder");

namespace Marrowby::Game {

using Service::GameProgressNotifyService;

void StageDataHolder::BindFields(Engine::FieldReader& r) {
    r("_dataStore", _dataStore);
    r("_settings", _settings);
    r("_itemRootTran", _itemRootTran);
    // CheckContent uses the root without a null test, so a missing root is reported here, at
    // binding.
    if (!_itemRootTran) r.FailField("_itemRootTran", "the stage's item root must be set");
}

// An item the guid table does not list, or lists under another name, can never be recorded as
// found, and the stage could never be won.
void StageDataHolder::CheckContent(Engine::FieldReader& r) {
    const std::string& stageKey = _itemRootTran->name();
    std::unordered_map<std::string, std::string> nameOfGuid;
    // emplace keeps the first row of a guid that is listed twice; a later row with the same guid
    // is ignored.
    for (const auto& row : Data::MasterDataReader::ReadTargetItemGuidTable(stageKey))
        nameOfGuid.emplace(row.Guid, row.Name);
    std::vector<TargetItem*> items;
    // The true argument takes in inactive items too, so an item that is switched off in the scene
    // is still checked.
    _itemRootTran->GetComponentsInChildren(items, true);
    for (const TargetItem* item : items) {
        // The comparison below uses CalculateName because Name() is filled only in the item's
        // Awake. An object called "Cup (2)" must be listed as "Cup".
        auto row = nameOfGuid.find(item->Guid());
        std::string problem;
        if (row == nameOfGuid.end())
            problem =
                "\"" + item->Guid() + "\" is not in the item table of stage \"" + stageKey + "\"";
        else if (row->second != item->CalculateName())
            problem = "the item table of stage \"" + stageKey + "\" names \"" + item->Guid() +
                      "\" \"" + row->second + "\", not \"" + item->CalculateName() + "\"";
        if (!problem.empty())
            throw Engine::ContentError(r.file(), item->gameObject().Path(), "guid", problem);
    }
}

// Counts from 0, so the analytics calls add 1 to get the stage number. Without settings it gives
// 0, which is also the first stage's index.
int StageDataHolder::StageIndex() const { return _settings ? _settings->CurStageIndex : 0; }

void StageDataHolder::Awake() {
    if (!_dataStore || !_itemRootTran || !_settings) {
        world().log().Error("StageDataHolder on '" + gameObject().Path() +
                            "': _dataStore, _settings and _itemRootTran must all be set");
        // The total stays 0 after this return, and with a total of 0 neither Start nor
        // OnItemMatched can reach Clear.
        return;
    }
    const std::string& stageKey = _itemRootTran->name();
    bool isFirstPlay = false;
    // The record must be open before any count is read from it. The call also fills isFirstPlay,
    // which limits LevelStart to the first play, while GameStart is sent on every load.
    _dataStore->Setup(stageKey, isFirstPlay);
    if (auto* analytics = VantorLib::AnalyticsManager::Instance()) {
        if (isFirstPlay) analytics->LevelStart(StageIndex() + 1);
        analytics->GameStart(StageIndex() + 1);
    }
    _TotalItemCount = Data::MasterDataReader::ReadTargetItemTotalCount(stageKey);
    // A cleared stage reloaded with everything found could neither be played nor won again.
    if (_TotalItemCount > 0 && GetCurTotalCount() == _TotalItemCount &&
        SaveDataUtil::IsStageCleared(StageIndex())) {
        // The reset has to come before Start, which hides the items that the record still lists.
        _dataStore->ResetRecord();
        world().log().Info("StageDataHolder: stage \"" + stageKey +
                           "\" was cleared with every item found; it starts afresh");
    }
}

void StageDataHolder::Start() {
    auto* hub = GameProgressNotifyService::Instance();
    // Without the hub the saved items are not hidden and no progress is stored, since all of that
    // follows this return.
    if (!hub || !_dataStore || !_itemRootTran) return;
    hub->ObservableOnItemMatched().Subscribe(
        this,
        [this](const GameProgressNotifyService::NotifyItemMatchedParam& p) { OnItemMatched(p); });
    // The lens asks for the partner of the matcher's selection; follow it through the hub.
    hub->ObservableOnSelectingItem().Subscribe(
        this, [this](const Engine::Unit&) { _selectedItem = _itemInDelivery; });
    hub->ObservableOnUnselectedItem().Subscribe(
        this, [this](const Engine::Unit&) { _selectedItem = nullptr; });

    std::vector<TargetItem*> items;
    _itemRootTran->GetComponentsInChildren(items, true);
    ApplySaveData(items);
    // Publishes the loaded share before any new match: 5 found of 20 gives 25.
    StoreAndPublishProgress();
    // A stage without master data has nothing to find: it must not open as already won.
    if (_TotalItemCount <= 0) {
        world().log().Warning("StageDataHolder: stage \"" + _itemRootTran->name() +
                              "\" has no items in its master data; it cannot be cleared");
        return;
    }
    if (GetCurTotalCount() == _TotalItemCount && !SaveDataUtil::IsStageCleared(StageIndex())) {
        // Listeners of the win subscribe when they start, which may be after this start; the
        // clear waits one frame so every component of the stage has started.
        BehaviourExtension::ExecuteNextFrame(this, [this] {
            // Tested again because the stage may have been marked cleared during the frame's wait.
            if (!SaveDataUtil::IsStageCleared(StageIndex())) Clear();
        });
    }
}

void StageDataHolder::ApplySaveData(const std::vector<TargetItem*>& items) {
    // Deactivating a found item also takes it out of the search in FindNextPossibleItemTran.
    for (TargetItem* item : items)
        if (_dataStore->IsFoundItem(item->Guid())) item->gameObject().SetActive(false);
}

void StageDataHolder::SetItemFound(TargetItem* item, bool isTutorial) {
    auto* hub = GameProgressNotifyService::Instance();
    if (!item || !hub) return;
    // The hub's selecting event carries no item, so the subscription in Start copies this field
    // into _selectedItem. It must be set before the notify and cleared after it, and it works only
    // for selections raised inside NotifyItemFound; one raised later would copy null.
    _itemInDelivery = item;
    hub->NotifyItemFound(item, isTutorial);
    _itemInDelivery = nullptr;
}

bool StageDataHolder::FindNextPossibleItemTran(Engine::Transform*& target) const {
    target = nullptr;
    const TargetItem* selected = _selectedItem.get();
    if (!selected || !_itemRootTran) return false;
    std::vector<TargetItem*> items;
    // Without the true argument inactive items are left out, so a partner that was already found
    // is not offered.
    _itemRootTran->GetComponentsInChildren(items);
    // The name makes the pair and the guid rules out the selected item itself: with "Cup"
    // selected, "Cup (1)" is a partner.
    for (TargetItem* item : items)
        if (item->Name() == selected->Name() && item->Guid() != selected->Guid()) {
            target = &item->transform();
            return true;
        }
    return false;
}

int StageDataHolder::GetCurTotalCount() const {
    return _dataStore ? _dataStore->ReadFoundItemTotalCount() : 0;
}

void StageDataHolder::OnItemMatched(
    const GameProgressNotifyService::NotifyItemMatchedParam& param) {
    // Both items go into the record before the lines below, because the percentage and the win
    // test read their count from it.
    for (const TargetItem* item : {param.ItemA, param.ItemB})
        if (item) _dataStore->FoundItem(item->Guid(), item->Name());
    StoreAndPublishProgress();
    // The test for a positive total keeps a stage without items, where 0 equals 0, from being won.
    if (_TotalItemCount > 0 && GetCurTotalCount() == _TotalItemCount) Clear();
}

int StageDataHolder::GetProgress() const {
    // A stage without items has no share to give; it reads as 0 rather than a division by zero.
    if (_TotalItemCount <= 0) return 0;
    float found = static_cast<float>(GetCurTotalCount());
    // Single precision throughout: 106 of 200 gives 52, since the product is 52.999996.
    float percent = found / static_cast<float>(_TotalItemCount) * 100.0f;
    // The cast cuts the fraction off instead of rounding: 199 of 200 is 99.5 and gives 99.
    return static_cast<int>(percent);
}

void StageDataHolder::StoreAndPublishProgress() {
    int p = GetProgress();
    // The save comes first and does not depend on the hub, so progress is kept even when there is
    // nobody to notify.
    SaveDataUtil::SetStageProgress(StageIndex(), p);
    if (auto* hub = GameProgressNotifyService::Instance())
        hub->NotifyStageProgressChange(static_cast<float>(p));
}

void StageDataHolder::Clear() {
    // The stage index is read before Win is set, because it may name the next stage once the win
    // has been handled.
    if (auto* analytics = VantorLib::AnalyticsManager::Instance())
        analytics->ClearGame(StageIndex() + 1);
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::GameState::Win);
}

}  // namespace Marrowby::Game
