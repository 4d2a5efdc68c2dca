#pragma once
// The record keeper of one stage scene: opens the stage's found-item record, hides the items found
// in earlier plays, is the entry point of every found item, records each completed pair, stores
// and publishes the found percentage, and clears the stage when every item is found.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/stage/GameProgressNotifyService.h"

namespace Marrowby::Data {
class GameSettings;
class StageProgressDataStore;
}  // namespace Marrowby::Data

namespace Marrowby::Game {

class TargetItem;

class StageDataHolder : public Engine::Component {
  public:
    // Reports a found item on the hub; the pair rule runs inside this call.
    void SetItemFound(TargetItem* item, bool isTutorial);
    // The first active item, other than the selected one, that shares its name; false and null
    // when nothing is selected or no such item is left.
    bool FindNextPossibleItemTran(Engine::Transform*& target) const;
    // The stage's number of target items, from master data.
    int GetTotalCount() const { return _TotalItemCount; }
    // The stage's found count, from its record.
    int GetCurTotalCount() const;

    void BindFields(Engine::FieldReader& r) override;
    void CheckContent(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void ApplySaveData(const std::vector<TargetItem*>& items);
    void OnItemMatched(const Service::GameProgressNotifyService::NotifyItemMatchedParam& param);
    int GetProgress() const;
    void StoreAndPublishProgress();
    void Clear();
    int StageIndex() const;

    Engine::Ref<Data::StageProgressDataStore> _dataStore;
    std::shared_ptr<Data::GameSettings> _settings;
    Engine::Ref<Engine::GameObject> _itemRootTran;
    int _TotalItemCount = 0;
    Engine::Ref<TargetItem> _selectedItem;
    // The item whose found report is being delivered; a selection made meanwhile is this one.
    Engine::Ref<TargetItem> _itemInDelivery;
};

}  // namespace Marrowby::Game
