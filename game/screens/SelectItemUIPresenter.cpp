/*
 * Runs a slot in two phases: a flip call records the wanted item name and fires a trigger, and the
 * clip's event later reads that name and changes the icon. The icon image's enabled state doubles
 * as the slot's occupied flag, which decides whether a tap becomes a cancel request.
 */
#include "game/screens/SelectItemUIPresenter.h"

#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Sprite.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::SelectItemUIPresenter, "Marrowby.UI.SelectItemUIPresenter");

namespace Marrowby::UI {

void SelectItemUIPresenter::BindFields(Engine::FieldReader& r) {
    r("_btn", _btn);
    r("_iconImage", _iconImage);
    r("_animator", _animator);
    r("_checkMackObj", _checkMackObj);
}

void SelectItemUIPresenter::Awake() {
    if (!_btn || !_iconImage || !_animator || !_checkMackObj) {
        world().log().Error("SelectItemUIPresenter on '" + gameObject().Path() +
                            "': _btn, _iconImage, _animator and _checkMackObj must all be set");
        // Nothing is subscribed on this path, so taps and flip events do nothing; the other
        // methods check each reference for null.
        return;
    }
    _btn->onClick().Subscribe(this, [this](const Engine::Unit&) { OnClick(); });
    if (!_animator->AddEventHandler(this, "OnFlipFrameEvent", [this] { OnFlipFrameEvent(); }))
        world().log().Error("SelectItemUIPresenter on '" + gameObject().Path() +
                            "': its animator is on another object, so its flips never show");
    Empty();
}

void SelectItemUIPresenter::Empty() {
    if (_checkMackObj) _checkMackObj->SetActive(false);
    if (_iconImage) _iconImage->SetEnabled(false);
}

void SelectItemUIPresenter::Matched() {
    if (_checkMackObj) _checkMackObj->SetActive(true);
    if (_animator) _animator->SetTrigger("Matched");
}

void SelectItemUIPresenter::FlipAndEmpty() {
    // An empty name is the mark for "empty the slot". The old icon stays enabled until the event,
    // so a tap during this flip still publishes a cancel.
    _itemName.clear();
    if (_animator) _animator->SetTrigger("Flip");
}

void SelectItemUIPresenter::FlipAndFill(const std::string& itemName) {
    // Overwrites any target still waiting: fill "A" then "B" before an event, and the event shows
    // "B".
    _itemName = itemName;
    if (_animator) _animator->SetTrigger("Flip");
}

void SelectItemUIPresenter::OnFlipFrameEvent() {
    if (!_itemName.empty())
        SetIcon(_itemName);
    else
        Empty();
}

namespace {

// The load handles of the icons shown in a world, counted per key and never given back: every
// icon once shown stays loaded for the rest of the run.
struct IconHandles {
    explicit IconHandles(Engine::World&) {}
    std::unordered_map<std::string, std::pair<std::shared_ptr<Engine::Sprite>, size_t>> held;
};

}  // namespace

void SelectItemUIPresenter::SetIcon(const std::string& itemName) {
    if (!_iconImage) return;
    // Enabled before the load, so an item whose sprite is not found still counts as shown and can
    // be cancelled.
    _iconImage->SetEnabled(true);
    // Loaded here and now: the flip's event shows the icon in this very frame.
    const std::string key = kIconPrefix + itemName;
    std::shared_ptr<Engine::Sprite> sprite = Engine::Sprite::Load(world(), key);
    if (sprite) {
        auto& handle = world().service<IconHandles>().held[key];
        handle.first = sprite;
        // Counts showings, not sprites: the same icon shown twice leaves one entry with a count of
        // 2.
        ++handle.second;
    }
    _iconImage->sprite = sprite ? key : std::string();
}

void SelectItemUIPresenter::OnClick() {
    if (showsItem()) _onCancelSubject.OnNext({});
}

}  // namespace Marrowby::UI
