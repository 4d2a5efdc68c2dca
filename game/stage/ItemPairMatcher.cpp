/*
 * Runs the pair rule as a small state machine fed by two events: a found item from the hub and a
 * cancel from the first slot. OnItemFound picks the branch, and _selectedItem carries the first
 * item between taps. A matching item goes through two timed steps: CompletePair schedules
 * AnnouncePair, which schedules the vanish. _pairPending is set in the first step and cleared at
 * the end of the last, and while it is set both inputs are refused. OnDisable and OnEnable make up
 * for an announce step lost while the object was inactive.
 */
#include "game/stage/ItemPairMatcher.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/tasks/Scheduler.h"
#include "game/data/GameSettings.h"
#include "game/flow/GameManager.h"
#include "game/foundation/BehaviourExtension.h"
#include "game/screens/SelectItemUIPresenter.h"
#include "game/stage/ParticlePool.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/TargetItem.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::ItemPairMatcher, "Marrowby.Game.ItemPairMatcher");

namespace Marrowby::Game {

using Service::GameProgressNotifyService;
using State = GameManager::GameState;
using UI::SelectItemUIPresenter;

void ItemPairMatcher::BindFields(Engine::FieldReader& r) {
    r("_settings", _settings);
    r("_selectItemUIs", _selectItemUIs);
    r("_stageDataHolder", _stageDataHolder);
}

TargetItem* ItemPairMatcher::selectedItem() const { return _selectedItem.get(); }

SelectItemUIPresenter* ItemPairMatcher::Slot(size_t i) const {
    return i < _selectItemUIs.size() ? _selectItemUIs[i].get() : nullptr;
}

void ItemPairMatcher::PlaySe(SoundManager::AudioType audioType) const {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySeOnce(audioType);
}

void ItemPairMatcher::Awake() {
    // This is logged and play goes on, because each later use checks its reference: a missing slot
    // shows nothing, and a missing data holder reports counts of 0.
    if (!_settings || !_stageDataHolder || _selectItemUIs.size() != 2 || !Slot(0) || !Slot(1))
        world().log().Error("ItemPairMatcher on '" + gameObject().Path() +
                            "': _settings, _stageDataHolder and two _selectItemUIs must be set");
    // The pool is shared because the return timers started by ShowParticle hold it too and may
    // outlive this component.
    _starEffectPool =
        std::make_shared<ParticlePool>(this, _settings ? _settings->startEffectPrefab : nullptr);
    if (SelectItemUIPresenter* first = Slot(0))
        first->ObservableOnCancel().Subscribe(this, [this](const Engine::Unit& u) { OnCancel(u); });
}

void ItemPairMatcher::Start() {
    if (auto* hub = GameProgressNotifyService::Instance())
        hub->ObservableOnItemFound().Subscribe(
            this,
            [this](const GameProgressNotifyService::NotifyItemFoundParam& p) { OnItemFound(p); });
}

void ItemPairMatcher::OnItemFound(
    const GameProgressNotifyService::NotifyItemFoundParam& itemFoundParam) {
    TargetItem* item = itemFoundParam.Item;
    if (!item) return;
    if (_pairPending) {
        world().log().Warning("ItemPairMatcher: '" + item->gameObject().Path() +
                              "' was found while a pair was completing; ignored");
        return;
    }
    TargetItem* selected = _selectedItem.get();
    auto* hub = GameProgressNotifyService::Instance();
    if (!selected) {
        PlaySe(SoundManager::AudioType::PickUp);
        // The selection is stored before the hub is told, so a subscriber that reads
        // selectedItem() during the event already finds this item.
        _selectedItem = item;
        item->Select();
        if (SelectItemUIPresenter* first = Slot(0)) first->FlipAndFill(item->Name());
        if (hub) hub->NotifySelectingItem();
    } else if (item->Guid() == selected->Guid()) {
        // The guid is tested before the name because an item also shares its own name; in the
        // other order, tapping the selected item again would pair it with itself.
        Unselect();
    } else if (item->Name() != selected->Name()) {
        PlaySe(SoundManager::AudioType::Miss);
        // A miss leaves the first selection in place: with a "cup" selected, tapping a "key" marks
        // the key wrong, and the other "cup" can still complete the pair.
        item->Wrong();
        if (hub) hub->NotifyItemUnmatched();
    } else {
        CompletePair(item);
    }
}

void ItemPairMatcher::OnCancel(const Engine::Unit&) {
    // The first slot still shows a completing pair; a cancel then has nothing to cancel. In the
    // tutorial the selected sample was moved off the target layers by its pick, so a cancel would
    // leave it untappable and the stage unwinnable.
    if (_pairPending || !_selectedItem) return;
    GameManager* gm = GameManager::Instance();
    if (gm && gm->State() == State::Tutorial) return;
    Unselect();
}

void ItemPairMatcher::OnEnable() {
    // The pair's owned step was dropped while this object was inactive: complete it now rather
    // than leave the game in Matched for good.
    if (_announceStepDropped && _pairPending && _pendingSecond) {
        _announceStepDropped = false;
        // Moving the number on turns a step still waiting from CompletePair into a no-op, so the
        // pair cannot be announced twice.
        ++_announceGeneration;
        AnnouncePair(_pendingSecond);
    }
}

void ItemPairMatcher::OnDisable() {
    // This tests the object, not the component: with just the component switched off the object
    // stays active and no step is marked as dropped. The flag can also be set between announce and
    // vanish; OnEnable then finds _pendingSecond empty and announces nothing.
    if (_pairPending && !gameObject().activeInHierarchy()) _announceStepDropped = true;
}

void ItemPairMatcher::Unselect() {
    TargetItem* selected = _selectedItem.get();
    if (!selected) return;
    PlaySe(SoundManager::AudioType::Cancel);
    selected->Unselect();
    // Cleared before the hub event, so subscribers see no selection when they hear that it ended.
    _selectedItem = nullptr;
    if (SelectItemUIPresenter* first = Slot(0)) first->FlipAndEmpty();
    if (auto* hub = GameProgressNotifyService::Instance()) hub->NotifyUnselectedItem();
}

// Needs a selected item of the same name, which OnItemFound has checked. The first item stays in
// _selectedItem until AnnouncePair has reported it.
void ItemPairMatcher::CompletePair(TargetItem* item) {
    if (auto* hub = GameProgressNotifyService::Instance()) hub->NotifyUnselectedItem();
    PlaySe(SoundManager::AudioType::PickUp);
    GameManager* gm = GameManager::Instance();
    // In Matched, PickUpHandler's play test fails, so further taps pick nothing. A stage already
    // in Win keeps that state.
    if (gm && gm->State() != State::Win) gm->ChangeStateWithoutEvent(State::Matched);
    item->Select();
    if (SelectItemUIPresenter* second = Slot(1)) second->FlipAndFill(_selectedItem->Name());
    _pairPending = true;
    _pendingSecond = item;
    // The step remembers its own number and announces only while it is still the latest: if it
    // holds 4 and OnEnable has moved the counter to 5, it does nothing.
    const uint64_t generation = ++_announceGeneration;
    BehaviourExtension::ExecuteAfterSeconds(this, kPairStepSeconds, [this, generation] {
        if (generation == _announceGeneration) AnnouncePair(_pendingSecond);
    });
}

// The second item comes by value because the callers pass _pendingSecond itself, which the first
// statement clears; a reference would turn null here.
void ItemPairMatcher::AnnouncePair(Engine::Ref<TargetItem> second) {
    _pendingSecond = nullptr;
    _announceStepDropped = false;
    PlaySe(SoundManager::AudioType::Matched);
    for (auto& slot : _selectItemUIs)
        if (slot) slot->Matched();
    Engine::Ref<TargetItem> first = _selectedItem;
    const int found = _stageDataHolder ? _stageDataHolder->GetCurTotalCount() : 0;
    const int total = _stageDataHolder ? _stageDataHolder->GetTotalCount() : 0;
    if (auto* hub = GameProgressNotifyService::Instance())
        hub->NotifyItemMatched(first.get(), second.get(), found, total);
    // Cleared after the matched event, so subscribers can still read the selection during it; the
    // vanish step works from the copy in `first`.
    _selectedItem = nullptr;

    // Owned by nothing, so the pair still vanishes when this component is switched off; every
    // handle is checked, since the stage may have been unloaded meanwhile.
    world().scheduler().Timer(kPairStepSeconds, [self = Engine::Ref<ItemPairMatcher>(this), first,
                                                 second, slots = _selectItemUIs] {
        ItemPairMatcher* matcher = self.get();
        for (const auto& ref : {first, second})
            if (TargetItem* item = ref.get()) {
                item->Vanish();
                if (matcher) matcher->ShowParticle(item->transform().position());
            }
        // The list was copied into the timer, so the slots are emptied even when the matcher has
        // gone.
        for (const auto& slot : slots)
            if (slot) slot->FlipAndEmpty();
        // Without its matcher the stage is gone, and the state belongs to whatever replaced it.
        if (!matcher) return;
        matcher->_pairPending = false;
        GameManager* gm = GameManager::Instance();
        // Only Matched goes back to Play. A state entered during the wait, such as Win, must not
        // be overwritten.
        if (gm && gm->State() == State::Matched) gm->ChangeStateWithoutEvent(State::Play);
    });
}

void ItemPairMatcher::ShowParticle(const glm::vec3& position) {
    Engine::ParticleSystem* effect = _starEffectPool ? _starEffectPool->RentEffect() : nullptr;
    // Without a pool or a usable effect the item simply vanishes without its star.
    if (!effect) return;
    effect->transform().SetPosition(position);
    effect->Play(true);
    // A pool whose owner is gone destroys what comes back; an effect unloaded with its scene is
    // skipped by its handle.
    world().scheduler().Timer(
        kEffectReturnSeconds,
        [pool = _starEffectPool, ref = Engine::Ref<Engine::ParticleSystem>(effect)] {
            if (Engine::ParticleSystem* e = ref.get()) pool->ReturnEffect(e);
        });
}

}  // namespace Marrowby::Game
