#pragma once
// The tap tutorial's overlay: its step as a state machine that only moves forward, the focus
// ring, the focus button (the player's tap target, silent), a touch blocker and the rotation
// hint. Each step is published to subscribers inside the write, so a driver that reacts by
// calling back (DidPickup) has finished before the writer goes on. Out-of-order events are
// ignored.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/Button.h"

namespace Marrowby::UI {

class TutorialFocusUIPresenter;

class TutorialUIPresenter : public Engine::Component {
  public:
    enum class kStatus {
        None,
        Sample1,
        SelectedSample1,
        Rotation,
        Sample2,
        SelectedSample2,
        Finish
    };
    static constexpr float kStepSeconds = 0.5f;

    // The step: the current one at once on subscribing, then each change.
    Engine::Observable<kStatus> ObservableOnChangeStatus() const { return _status.AsObservable(); }
    kStatus status() const { return _status.Value(); }

    // Stores the two sample items.
    void SetTarget(Engine::Transform* sample1, Engine::Transform* sample2);
    // None -> Sample1, with the ring shown over sample 1.
    void Show();
    // The driver has picked the sample of the current step.
    void DidPickup();
    // The driver saw sample 2 come into view after a turn: Rotation -> Sample2.
    void DidRotation();
    void ShowFocus();
    void HideFocus();
    void ShowRotationTutorial();
    void HideRotationTutorial();

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;

  private:
    void OnFocusClick();

    Engine::Ref<Engine::Button> _focusBtn;
    Engine::Ref<TutorialFocusUIPresenter> _tutorialFocusUI;
    Engine::Ref<Engine::GameObject> _touchBlockerObj;
    Engine::Ref<Engine::GameObject> _rotationTutorialObj;
    Engine::ReactiveProperty<kStatus> _status{kStatus::None};
    Engine::Ref<Engine::GameObject> _sampleItemTran1;
    Engine::Ref<Engine::GameObject> _sampleItemTran2;
};

}  // namespace Marrowby::UI
