/*
 * A flip works in two steps: FlipAndFill or FlipAndEmpty stores the target in _itemName and
 * triggers the animator, and OnFlipFrameEvent later applies whatever the name holds then. The icon
 * image's enabled flag doubles as the record of whether the slot is filled, and OnClick relies on
 * it.
 */
#include "game/screens/SelectItemUIPresenter.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::SelectItemUIPresenter, "Marrowby.UI.SelectItemUIPresenter");

namespace Marrowby::UI {

void SelectItemUIPresenter::BindFields(Engine::FieldReader& r) {
    r("_btn", _btn);
    r("_iconImage", _iconImage);
    r("_animator", _animator);
    r("_checkMackObj", _checkMackObj);
}

void SelectItemUIPresenter::Awake() {
    // With one reference missing, neither the tap nor the flip event is bound; the other methods
    // therefore still check what they use.
    if (!_btn || !_iconImage || !_animator || !_checkMackObj) {
        world().log().Error("SelectItemUIPresenter on '" + gameObject().Path() +
                            "': _btn, _iconImage, _animator and _checkMackObj must all be set");
        return;
    }
    _btn->onClick().Subscribe(this, [this](const Engine::Unit&) { OnClick(); });
    if (!_animator->AddEventHandler(this, "OnFlipFrameEvent", [this] { OnFlipFrameEvent(); }))
        world().log().Error("SelectItemUIPresenter on '" + gameObject().Path() +
                            "': its animator is on another object, so its flips never show");
    // Empties directly, without a flip, so the slot starts blank.
    Empty();
}

void SelectItemUIPresenter::Empty() {
    // Only this takes the check mark off, so a matched slot keeps it until it is emptied.
    if (_checkMackObj) _checkMackObj->SetActive(false);
    if (_iconImage) _iconImage->SetEnabled(false);
}

void SelectItemUIPresenter::Matched() {
    if (_checkMackObj) _checkMackObj->SetActive(true);
    if (_animator) _animator->SetTrigger("Matched");
}

void SelectItemUIPresenter::FlipAndEmpty() {
    _itemName.clear();
    if (_animator) _animator->SetTrigger("Flip");
}

void SelectItemUIPresenter::FlipAndFill(const std::string& itemName) {
    // Stored before the trigger, and the latest call wins: if FlipAndEmpty follows before the
    // event, the name is empty and the slot empties.
    _itemName = itemName;
    if (_animator) _animator->SetTrigger("Flip");
}

void SelectItemUIPresenter::OnFlipFrameEvent() {
    if (!_itemName.empty())
        SetIcon(_itemName);
    else
        Empty();
}

void SelectItemUIPresenter::SetIcon(const std::string& itemName) {
    if (!_iconImage) return;
    _iconImage->SetEnabled(true);
    // An item named "Cup" gets the sprite key "Icon_Cup".
    _iconImage->sprite = kIconPrefix + itemName;
}

void SelectItemUIPresenter::OnClick() {
    if (showsItem()) _onCancelSubject.OnNext({});
}

}  // namespace Marrowby::UI
