/*
 * Stores the place and time of a touch-down, measures the release against them, and reports the
 * item HitTest finds to the stage data holder. Both tap methods act only while the game is in
 * Play, so PickUpItemForTutorial takes its own route to the same report. ShowCrossIcon drives the
 * marker with the scale and depth that AwakeShared measured.
 */
#include "game/stage/PickUpHandler.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/data/GameSettings.h"
#include "game/flow/GameManager.h"
#include "game/flow/TapticManager.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/TargetItem.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::PickUpHandler, "Marrowby.Game.PickUpHandler");

namespace Marrowby::Game {

namespace {
bool InPlay() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->State() == GameManager::GameState::Play;
}
}  // namespace

void PickUpHandler::BindFields(Engine::FieldReader& r) {
    BindSharedFields(r);
    r("_CrossIconScaleBaseCameraSize", _CrossIconScaleBaseCameraSize);
}

void PickUpHandler::Awake() { AwakeShared("PickUpHandler", "taps pick nothing"); }

void PickUpHandler::Start() { ListenToTaps(); }

void PickUpHandler::OnTapStart(const glm::vec3& p) {
    if (!InPlay()) return;
    _tapStartPos = p;
    // Game time rather than time since the last scene load: a load between touch-down and
    // release must not make a long press look short.
    _tapStartTime = world().time();
}

void PickUpHandler::OnTapLeave(const glm::vec3& p) {
    if (!InPlay()) return;
    const glm::vec3 d = _tapStartPos - p;
    // Both sides are squared pixels: at the default 400 a move of (12, 15) gives 369 and passes,
    // while (12, 16) gives 400, exactly 20 pixels, and fails. As a negated less-than, the test
    // also rejects NaN.
    if (!(glm::dot(d, d) < tapMaxDeltaMagnitude)) return;
    const auto elapsed = static_cast<float>(world().time() - _tapStartTime);
    if (!(elapsed < tapMaxTime)) return;
    TargetItem* item = HitTest(p);
    if (!item || !stageDataHolder) return;
    stageDataHolder->SetItemFound(item, false);
    TapticManager::Impact(TapticManager::ImpactFeedback::Medium);
}

TargetItem* PickUpHandler::HitTest(const glm::vec3& p) const {
    if (!_cam || !settings) return nullptr;
    const Engine::Ray ray = _cam->ScreenPointToRay({p.x, p.y});
    auto hit = Engine::Physics::Of(world()).SphereCast(
        ray, settings->tapDetectRadius, kMaxPickDistance, settings->targetItemLayerMask);
    if (!hit) return nullptr;
    Engine::GameObject& hitObject = hit->collider->gameObject();
    // The collider may sit on a child of the item, so the search goes up from the hit object.
    auto* item = hitObject.GetComponentInParent<TargetItem>();
    if (!item)
        world().log().Warning("PickUpHandler: '" + hitObject.Path() +
                              "' is on a target-item layer but belongs to no item; tap ignored");
    return item;
}

void PickUpHandler::PickUpItemForTutorial(Engine::Transform* itemTran) {
    if (!itemTran || !stageDataHolder) return;
    auto* item = itemTran->gameObject().GetComponent<TargetItem>();
    if (!item) return;
    // Layers change before the report, because SetItemFound runs the pair rule inside the call and
    // this walk reaches only children that are still active.
    SetLayerOfActiveTree(itemTran->gameObject(), 0);
    stageDataHolder->SetItemFound(item, true);
    TapticManager::Impact(TapticManager::ImpactFeedback::Medium);
}

void PickUpHandler::ShowCrossIcon(const glm::vec3& screenPos) {
    if (!crossIconTran || !_cam) return;
    // An earlier pulse still running would fight over the scale, and its completion would hide the
    // marker in the middle of the new pulse.
    if (_crossIconTween) _crossIconTween->Kill(false);
    Engine::Transform& marker = crossIconTran->transform();
    const float depth = _cam->orthographic ? _crossIconCamDepth : -_crossIconCamDepth;
    marker.SetPosition(_cam->ScreenToWorldPoint({screenPos.x, screenPos.y, depth}));
    const glm::vec3 camAngles = glm::degrees(glm::eulerAngles(_cam->transform().localRotation()));
    marker.SetLocalRotation(
        glm::quat(glm::radians(glm::vec3(-camAngles.x, camAngles.y + 180.0f, 0.0f))));
    if (_crossIconRenderer) _crossIconRenderer->SetEnabled(true);
    marker.SetLocalScale(glm::vec3(0.0f));
    // The peak follows the orthographic size, so the marker looks equally large at any zoom: with
    // the base at 8, a size of 4 halves the initial scale and 16 doubles it.
    const glm::vec3 end =
        _crossIconInitialScale * (_cam->orthographicSize / _CrossIconScaleBaseCameraSize);
    Engine::Ref<Engine::GameObject> icon = crossIconTran;
    Engine::Ref<Engine::MeshRenderer> renderer = _crossIconRenderer;
    auto tween = world().tweens().To<glm::vec3>(
        [icon] { return icon ? icon->transform().localScale() : glm::vec3(0.0f); },
        [icon](const glm::vec3& s) {
            if (icon) icon->transform().SetLocalScale(s);
        },
        end, crossIconScaleTime);
    // Two yoyo loops grow the marker and shrink it back, so at 0.2 s per loop it is hidden after
    // 0.4 s.
    tween->SetEase(Engine::Ease::OutQuart)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetTarget(icon.get());
    tween->OnComplete([renderer] {
        if (renderer) renderer->SetEnabled(false);
    });
    _crossIconTween = tween;
}

}  // namespace Marrowby::Game
