/*
 * Walks the player through two taps with a turn of the stage between them. Show enters Sample1, a
 * focus tap makes it SelectedSample1, DidPickup moves to Rotation and DidRotation to Sample2; a
 * second tap and DidPickup then lead to Finish. Each handler tests the current step first, and the
 * ring, blocker and hint are each skipped when not set.
 */
#include "game/screens/TutorialUIPresenter.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/foundation/BehaviourExtension.h"
#include "game/screens/TutorialFocusUIPresenter.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::TutorialUIPresenter, "Marrowby.UI.TutorialUIPresenter");

namespace Marrowby::UI {

namespace {
// An unset handle becomes a null target, which leaves the ring where it is.
Engine::Transform* TransformOf(const Engine::Ref<Engine::GameObject>& o) {
    return o ? &o->transform() : nullptr;
}
}  // namespace

void TutorialUIPresenter::BindFields(Engine::FieldReader& r) {
    r("_focusBtn", _focusBtn);
    r("_tutorialFocusUI", _tutorialFocusUI);
    r("_touchBlockerObj", _touchBlockerObj);
    r("_rotationTutorialObj", _rotationTutorialObj);
}

void TutorialUIPresenter::Awake() {
    HideRotationTutorial();
    if (_focusBtn)
        _focusBtn->onClick().Subscribe(this, [this](const Engine::Unit&) { OnFocusClick(); });
}

void TutorialUIPresenter::SetTarget(Engine::Transform* sample1, Engine::Transform* sample2) {
    // Call this before Show, which reads sample 1 straight away; sample 2 is read only in the
    // delayed part of DidPickup.
    _sampleItemTran1 = sample1 ? &sample1->gameObject() : nullptr;
    _sampleItemTran2 = sample2 ? &sample2->gameObject() : nullptr;
}

void TutorialUIPresenter::Show() {
    if (status() != kStatus::None) return;
    _status.SetValue(kStatus::Sample1);
    if (_tutorialFocusUI) _tutorialFocusUI->SetFocus(TransformOf(_sampleItemTran1));
    ShowFocus();
}

void TutorialUIPresenter::OnFocusClick() {
    if (status() == kStatus::Sample1) {
        _status.SetValue(kStatus::SelectedSample1);
        HideFocus();
    } else if (status() == kStatus::Sample2) {
        // The ring is up before the step is published, so subscribers that react inside the write
        // already find it shown.
        ShowFocus();
        _status.SetValue(kStatus::SelectedSample2);
    }
}

void TutorialUIPresenter::DidPickup() {
    if (status() == kStatus::SelectedSample1) {
        _status.SetValue(kStatus::Rotation);
        if (_touchBlockerObj) _touchBlockerObj->SetActive(false);
        // The step is already Rotation during this half second, so DidRotation is accepted before
        // the hint appears.
        BehaviourExtension::ExecuteAfterSeconds(this, kStepSeconds, [this] {
            // Aims the ring at sample 2 while it is going out of sight, so the next ShowFocus
            // brings it up over the right item.
            if (_tutorialFocusUI) _tutorialFocusUI->SetFocus(TransformOf(_sampleItemTran2));
            HideFocus();
            ShowRotationTutorial();
        });
    } else if (status() == kStatus::SelectedSample2) {
        // The step stays SelectedSample2 until the delay ends, so subscribers see Finish half a
        // second after the pickup.
        BehaviourExtension::ExecuteAfterSeconds(this, kStepSeconds,
                                                [this] { _status.SetValue(kStatus::Finish); });
    }
}

void TutorialUIPresenter::DidRotation() {
    if (status() == kStatus::Rotation) _status.SetValue(kStatus::Sample2);
}

void TutorialUIPresenter::ShowFocus() {
    if (_tutorialFocusUI) _tutorialFocusUI->Show();
}

void TutorialUIPresenter::HideFocus() {
    if (_tutorialFocusUI) _tutorialFocusUI->Hide();
}

void TutorialUIPresenter::ShowRotationTutorial() {
    if (_rotationTutorialObj) _rotationTutorialObj->SetActive(true);
}

void TutorialUIPresenter::HideRotationTutorial() {
    if (_rotationTutorialObj) _rotationTutorialObj->SetActive(false);
}

}  // namespace Marrowby::UI
