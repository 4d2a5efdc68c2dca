#pragma once
// Drives the tap tutorial's overlay on the stage: picks the sample items when the player presses
// the overlay's focus button, follows whether the second sample is in view once the stage has been
// turned, and finishes: the tutorial is recorded as done, the overlay removed, and 0.8 s later the
// finish stream fires and the presenter removes itself.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/Subject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "game/screens/TutorialUIPresenter.h"

namespace Marrowby::Game {

class PickUpHandler;

class TutorialPresenter : public Engine::Component {
  public:
    TutorialPresenter() { SetUpdates(Engine::Updates::Update); }
    static constexpr float kFinishSeconds = 0.8f;

    // Fires once, 0.8 s after the overlay reached Finish.
    Engine::Observable<Engine::Unit> ObservableOnFinish() const {
        return _onFinishSubject.AsObservable();
    }
    // Creates the overlay and starts it on the two samples (sample 2 is sample 1's partner).
    void StartTutorial(Engine::Transform* sampleItemTran1, Engine::Transform* sampleItemTran2);
    // Whether the main camera sees the target's pivot: inside the viewport (edges included), in
    // front, and no collider on the default cast layers between them but the target's own and its
    // direct children's.
    bool IsVisible(Engine::Transform* targetTransform) const;
    // The same test from any camera.
    static bool IsVisibleFrom(const Engine::Camera& camera, const Engine::Transform& target);
    // The overlay, while it exists.
    UI::TutorialUIPresenter* ui() const { return _ui.get(); }

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Update() override;

  private:
    void OnNext(UI::TutorialUIPresenter::kStatus status);
    void OnStageRotated(float value);
    void OnStageRotateEnd();
    void PickUp(const Engine::Ref<Engine::GameObject>& sample);
    void Finish();

    Engine::TemplatePtr _PrefabUi;
    Engine::Ref<Engine::GameObject> _uiContainer;
    Engine::Ref<PickUpHandler> _pickUpHandler;
    Engine::Ref<UI::TutorialUIPresenter> _ui;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Subject<Engine::Unit> _onFinishSubject;
    Engine::Ref<Engine::GameObject> _sampleItemTran1;
    Engine::Ref<Engine::GameObject> _sampleItemTran2;
    bool _isStartRotationTutorial = false;
    bool _finished = false;  // the overlay is gone; late rotate ends find nothing to drive
};

}  // namespace Marrowby::Game
