/*
 * Turns tap events into rotation of the stage root and can later undo it. Awake records the start
 * poses and the camera's place in its size range, Start publishes a size scale to the settings and
 * subscribes the drag, and RestorePositionAndScale tweens back to the recorded poses. The camera
 * and the stage root are handled separately, so one still works without the other.
 */
#include "game/stage/CameraController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Tween.h"
#include "game/data/GameSettings.h"
#include "game/flow/InputManager.h"
#include "game/screens/RotateSliderUIPresenter.h"
#include "game/stage/GameProgressNotifyService.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::CameraController, "Marrowby.Game.CameraController");

namespace Marrowby::Game {

using Hub = Service::GameProgressNotifyService;

namespace {
// A world-position tween of one object that dies with it.
Engine::TweenPtr MakeMove(Engine::World& world, Engine::GameObject* object, glm::vec3 end,
                          float seconds) {
    // Both lambdas test this handle on each call: once the object is gone, the getter gives zero
    // and the setter does nothing.
    Engine::Ref<Engine::GameObject> ref(object);
    auto t = world.tweens().Make<glm::vec3>(
        [ref] { return ref ? ref->transform().position() : glm::vec3(0.0f); },
        [ref](const glm::vec3& p) {
            if (ref) ref->transform().SetPosition(p);
        },
        end, seconds);
    t->SetTarget(object);
    return t;
}
}  // namespace

void CameraController::BindFields(Engine::FieldReader& r) {
    r("settings", settings);
    r("stageRoot", stageRoot);
    r("maxCamSize", maxCamSize);
    r("minCamSize", minCamSize);
    r("_rotateSlider", _rotateSlider);
    // The size scale divides by their difference.
    if (minCamSize == maxCamSize) r.Fail("minCamSize and maxCamSize must differ");
}

void CameraController::Awake() {
    _cam = Engine::Camera::Main(world());
    if (!_cam) {
        world().log().Error("CameraController on '" + gameObject().Path() + "': no main camera");
    } else {
        _originPos = _cam->transform().position();
        // Maps the lens size to 1 at minCamSize and 0 at maxCamSize. With 5 and 10, a size of 7.5
        // gives 1 - 2.5 / 5 = 0.5.
        _curNormalizedScale =
            1.0f - (_cam->orthographicSize - minCamSize) / (maxCamSize - minCamSize);
    }
    if (!stageRoot) {
        world().log().Error("CameraController on '" + gameObject().Path() +
                            "': stageRoot must be set; the stage does not turn");
        return;
    }
    // Recorded in Awake, before Start subscribes the drag, so this is the pose from before the
    // player's first turn.
    _stageRootPos = stageRoot->transform().position();
    _stageRootRotation = stageRoot->transform().rotation();
}

void CameraController::Start() {
    SetSizeScale();
    InitializeRotateSlider();
    HandleHorizontalRotation();
}

void CameraController::SetSizeScale() {
    if (!settings) return;
    const float t = std::clamp(_curNormalizedScale, 0.0f, 1.0f);
    // Runs from 1 at the widest view to minCamSize / maxCamSize at the closest. With 5 and 10, t =
    // 0.5 gives 1 + 0.5 * (0.5 - 1) = 0.75. The clamp keeps a lens outside the range at the nearer
    // end.
    settings->CurSizeScale = 1.0f + t * (minCamSize / maxCamSize - 1.0f);
}

void CameraController::InitializeRotateSlider() {
    if (_rotateSlider) _rotateSlider->Hide();
}

void CameraController::HandleHorizontalRotation() {
    InputManager* input = InputManager::Instance();
    if (!input) return;
    input->tapStart.Subscribe([this](const glm::vec3&) { _isRotating = true; }).AddTo(this);
    input->tapMovement.AsObservable().Subscribe(this, [this](const glm::vec3& delta) {
        // Movement counts only between a tap start and its release, so a stray delta without a
        // start turns nothing.
        if (_isRotating) MoveCamera({delta.x, delta.y});
    });
    input->tapLeave
        .Subscribe([this](const glm::vec3&) {
            // A release without a matching start is dropped, so the hub gets one rotate end for
            // each started touch, even if the finger never moved.
            if (!_isRotating) return;
            _isRotating = false;
            if (Hub* hub = Hub::Instance()) hub->NotifyStageRotateEnd();
        })
        .AddTo(this);
}

// The factor is negative, so a drag of a quarter screen, delta.x = 0.25, turns the stage by -50
// degrees. The hub is told even when there is no root to turn, and the value it gets is a constant
// 0, a signal and not an angle.
void CameraController::MoveCamera(const glm::vec2& delta) {
    if (stageRoot)
        stageRoot->transform().Rotate(glm::vec3(0.0f, 1.0f, 0.0f),
                                      delta.x * kDegreesPerScreenWidth);
    if (Hub* hub = Hub::Instance()) hub->NotifyStageRotated(0.0f);
}

// Only positions and the root's rotation are tweened; the lens size is not touched.
void CameraController::RestorePositionAndScale() {
    // Three tweens that start together; nothing waits for them.
    auto sequence = world().tweens().NewSequence();
    bool first = true;
    // The first tween is appended and the rest join it, which makes them run side by side. The
    // flag lets the root's move take the first place when there is no camera.
    auto add = [&](Engine::TweenPtr t) {
        if (first)
            sequence->Append(std::move(t));
        else
            sequence->Join(std::move(t));
        first = false;
    };
    if (_cam) add(MakeMove(world(), &_cam->gameObject(), _originPos, kRestoreSeconds));
    if (stageRoot) {
        add(MakeMove(world(), stageRoot.get(), _stageRootPos, kRestoreSeconds));
        Engine::Ref<Engine::GameObject> root = stageRoot;
        auto turn = world().tweens().Make<glm::quat>(
            [root] { return root ? root->transform().rotation() : glm::quat(1, 0, 0, 0); },
            [root](const glm::quat& q) {
                if (root) root->transform().SetRotation(q);
            },
            _stageRootRotation, kRestoreSeconds);
        turn->SetTarget(stageRoot.get());
        add(turn);
    }
}

void CameraController::FocusOnTarget(Engine::Transform*, float) {}

void CameraController::FocusOnTarget(Engine::Transform*) {}

}  // namespace Marrowby::Game
