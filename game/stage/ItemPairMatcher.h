#pragma once
// The pair rule. Every found item starts a selection, cancels it, is a miss, or completes a pair.
// A completed pair is announced 0.2 s after its second item was found and vanishes, with a star
// effect per item, 0.2 s after that.
//
// From the second item of a pair until the pair has vanished the matcher takes no new item and
// no cancel from the first slot: the slots still show the pair then, and acting on either would
// tear the pair apart before it is recorded.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/flow/SoundManager.h"
#include "game/stage/GameProgressNotifyService.h"

namespace Marrowby::Data {
class GameSettings;
}
namespace Marrowby::UI {
class SelectItemUIPresenter;
}

namespace Marrowby::Game {

class ParticlePool;
class StageDataHolder;
class TargetItem;

class ItemPairMatcher : public Engine::Component {
  public:
    static constexpr float kPairStepSeconds = 0.2f;      // second item -> announce -> vanish
    static constexpr float kEffectReturnSeconds = 1.0f;  // a star effect's stay out of the pool

    // The item selected first, or null.
    TargetItem* selectedItem() const;
    // Whether a pair is between its second item and its vanish.
    bool pairPending() const { return _pairPending; }

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnItemFound(
        const Service::GameProgressNotifyService::NotifyItemFoundParam& itemFoundParam);
    void OnCancel(const Engine::Unit&);
    void Unselect();
    void CompletePair(TargetItem* item);
    void AnnouncePair(Engine::Ref<TargetItem> second);
    void ShowParticle(const glm::vec3& position);
    void PlaySe(SoundManager::AudioType audioType) const;
    // Slot `i` (0 first, 1 second), or null when it is not set.
    UI::SelectItemUIPresenter* Slot(size_t i) const;

    std::shared_ptr<Data::GameSettings> _settings;
    std::vector<Engine::Ref<UI::SelectItemUIPresenter>> _selectItemUIs;
    Engine::Ref<StageDataHolder> _stageDataHolder;
    std::shared_ptr<ParticlePool> _starEffectPool;
    Engine::Ref<TargetItem> _selectedItem;
    bool _pairPending = false;
    Engine::Ref<TargetItem> _pendingSecond;  // the pair's second item until it is announced
    uint64_t _announceGeneration = 0;        // an older pending step finds it moved on
    bool _announceStepDropped = false;
};

}  // namespace Marrowby::Game
