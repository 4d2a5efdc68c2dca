/*
 * Carries the tutorial from the creation of its overlay to its own removal. StartTutorial builds
 * the overlay and listens to its statuses, which OnNext turns into pick-ups or the finish. Stage
 * rotation runs beside this: the first turn sets a flag that lets Update switch between the focus
 * and the rotation hint each frame, and the end of a turn is judged in OnStageRotateEnd. Finish
 * closes both paths before its delay begins.
 */
#include "game/stage/TutorialPresenter.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "game/data/SaveDataUtil.h"
#include "game/foundation/BehaviourExtension.h"
#include "game/stage/GameProgressNotifyService.h"
#include "game/stage/PickUpHandler.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::TutorialPresenter, "Marrowby.Game.TutorialPresenter");

namespace Marrowby::Game {

using Status = UI::TutorialUIPresenter::kStatus;
using Hub = Service::GameProgressNotifyService;

void TutorialPresenter::BindFields(Engine::FieldReader& r) {
    r("_PrefabUi", _PrefabUi);
    r("_uiContainer", _uiContainer);
    r("_pickUpHandler", _pickUpHandler);
}

void TutorialPresenter::StartTutorial(Engine::Transform* sampleItemTran1,
                                      Engine::Transform* sampleItemTran2) {
    // Fetched once for the whole tutorial. Without a camera IsVisible answers false, which counts
    // as the sample being out of view.
    _camera = Engine::Camera::Main(world());
    _sampleItemTran1 = sampleItemTran1 ? &sampleItemTran1->gameObject() : nullptr;
    _sampleItemTran2 = sampleItemTran2 ? &sampleItemTran2->gameObject() : nullptr;
    // The hub is optional here: without it the overlay still appears, but turning the stage has no
    // effect on it.
    if (Hub* hub = Hub::Instance()) {
        hub->ObservableOnStageRotated().Subscribe(this, [this](float v) { OnStageRotated(v); });
        hub->ObservableOnStageRotateEnd().Subscribe(
            this, [this](const Engine::Unit&) { OnStageRotateEnd(); });
    }
    if (!_PrefabUi) {
        world().log().Error("TutorialPresenter on '" + gameObject().Path() +
                            "': no _PrefabUi; the tutorial cannot show");
        return;
    }
    Engine::GameObject* made = nullptr;
    try {
        made = Engine::Instantiate(world(), *_PrefabUi, _uiContainer.get());
    } catch (const Engine::ContentError& e) {
        world().log().Error(e.what());
        return;
    }
    _ui = made->GetComponent<UI::TutorialUIPresenter>();
    if (!_ui) {
        world().log().Error("TutorialPresenter: '" + _PrefabUi->path +
                            "' has no TutorialUIPresenter at its root");
        // Without its presenter the copy cannot be driven or finished, so it is removed rather
        // than left in the scene.
        world().Destroy(made);
        return;
    }
    _ui->SetTarget(sampleItemTran1, sampleItemTran2);
    // Target and subscription come before Show, so a status raised while the overlay opens is not
    // missed.
    _ui->ObservableOnChangeStatus().Subscribe(this, [this](const Status& s) { OnNext(s); });
    _ui->Show();
}

void TutorialPresenter::OnNext(Status status) {
    switch (status) {
        case Status::SelectedSample1:
            PickUp(_sampleItemTran1);
            if (_ui) _ui->DidPickup();
            break;
        case Status::SelectedSample2:
            PickUp(_sampleItemTran2);
            if (_ui) _ui->DidPickup();
            break;
        case Status::Finish:
            Finish();
            break;
        // The remaining statuses need no action on the stage.
        default:
            break;
    }
}

void TutorialPresenter::PickUp(const Engine::Ref<Engine::GameObject>& sample) {
    if (_pickUpHandler && sample) _pickUpHandler->PickUpItemForTutorial(&sample->transform());
}

void TutorialPresenter::Finish() {
    // These two flags stop Update and both rotation handlers, so a turn during the delay cannot
    // bring a hint back.
    _isStartRotationTutorial = false;
    _finished = true;
    // Saved at once and not after the delay, so leaving the stage within those 0.8 s does not
    // bring the tutorial back.
    SaveDataUtil::SetIsTapTutorialDone(true);
    if (_ui) world().Destroy(&_ui->gameObject());
    // The delay runs on this component, which therefore stays alive until the finish stream has
    // fired and is destroyed last.
    BehaviourExtension::ExecuteAfterSeconds(this, kFinishSeconds, [this] {
        _onFinishSubject.OnNext({});
        world().Destroy(&gameObject());
    });
}

void TutorialPresenter::OnStageRotated(float) {
    // The amount of the turn does not matter; any rotation report starts the check in Update.
    if (!_finished) _isStartRotationTutorial = true;
}

void TutorialPresenter::OnStageRotateEnd() {
    if (_finished || !_ui || !_sampleItemTran2) return;
    // Only the end of a turn can complete the rotation step: Update shows the focus when the
    // sample passes through view but does not call DidRotation.
    if (IsVisible(&_sampleItemTran2->transform()))
        _ui->DidRotation();
    else
        _ui->ShowRotationTutorial();
}

void TutorialPresenter::Update() {
    // Until the first turn the overlay's opening display is left alone.
    if (!_isStartRotationTutorial || !_ui || !_sampleItemTran2) return;
    if (IsVisible(&_sampleItemTran2->transform())) {
        _ui->ShowFocus();
        _ui->HideRotationTutorial();
    } else {
        _ui->HideFocus();
        _ui->ShowRotationTutorial();
    }
}

bool TutorialPresenter::IsVisible(Engine::Transform* targetTransform) const {
    return _camera && targetTransform && IsVisibleFrom(*_camera, *targetTransform);
}

bool TutorialPresenter::IsVisibleFrom(const Engine::Camera& camera,
                                      const Engine::Transform& target) {
    const glm::vec3 p = target.position();
    const glm::vec3 v = camera.WorldToViewportPoint(p);
    // The negated comparisons also reject NaN, which fails every comparison. A point at (0.5, 1.0)
    // in front of the camera passes, while (1.01, 0.5) does not.
    if (!(v.z > 0.0f) || !(v.x >= 0.0f && v.x <= 1.0f) || !(v.y >= 0.0f && v.y <= 1.0f))
        return false;
    const glm::vec3 toCamera = camera.transform().position() - p;
    const float distance = glm::length(toCamera);
    // With the camera exactly on the pivot there is no direction to cast in, and the division
    // below would be by zero.
    if (!(distance > 0.0f)) return true;
    const Engine::GameObject& self = target.gameObject();
    // The ray runs from the pivot to the camera and stops there, so colliders behind the camera do
    // not count as blocking.
    for (const Engine::RaycastHit& hit :
         Engine::Physics::Of(camera.world()).RaycastAll({p, toCamera / distance}, distance)) {
        const Engine::GameObject& o = hit.collider->gameObject();
        // Only the immediate parent is compared, so the collider of a grandchild of the target
        // does block the view.
        if (&o != &self && o.parent() != &self) return false;
    }
    return true;
}

}  // namespace Marrowby::Game
