/*
 * Picks items by touch and reports taps that hit nothing. A touch-down on an item picks it at
 * once; any other touch-down stores its position and time, and the release decides whether it was
 * a short, still tap on a wrong place. _itemFound links the two halves, so the release that ends a
 * pick is not judged as a tap. A pick marks the item found, then plays the pop, the star and, if
 * wanted, a circle icon.
 */
#include "game/creative/PickUpHandlerForCreative.h"

#include "engine/core/EulerAngles.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Scheduler.h"
#include "game/data/GameSettings.h"
#include "game/flow/TapticManager.h"
#include "game/foundation/TransformExtension.h"
#include "game/stage/ParticlePool.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/TargetItem.h"

ENGINE_REGISTER_COMPONENT(Marrowby::ForCreative::PickUpHandlerForCreative,
                          "Marrowby.ForCreative.PickUpHandlerForCreative");

namespace Marrowby::ForCreative {

using Game::TargetItem;

void PickUpHandlerForCreative::BindFields(Engine::FieldReader& r) {
    BindSharedFields(r);
    r("_NeedCircle", _NeedCircle);
    r("_PrefabCircleIconObj", _PrefabCircleIconObj);
    r("_circleIconOffset", _circleIconOffset);
    r("_scalePivot", _scalePivot);
}

void PickUpHandlerForCreative::Awake() {
    AwakeShared("PickUpHandlerForCreative", "touches pick nothing");
    // Shared because the return timer in ShowStar keeps the pool alive past this component.
    // Without settings the pool gets no prefab.
    _starEffectPool = std::make_shared<Game::ParticlePool>(
        this, settings ? settings->startEffectPrefab : nullptr);
}

void PickUpHandlerForCreative::HandleInput() { ListenToTaps(); }

void PickUpHandlerForCreative::SetAllChildrenLayer(Engine::Transform& root, int layerIndex) {
    SetLayerOfActiveTree(root.gameObject(), layerIndex);
}

void PickUpHandlerForCreative::OnTapStart(const glm::vec3& p) {
    TargetItem* item = nullptr;
    if (_cam && settings) {
        const Engine::Ray ray = _cam->ScreenPointToRay({p.x, p.y});
        // A sphere instead of a thin ray lets a tap that narrowly misses still count. The collider
        // may sit on a child of the item, so the item is looked up through the parents; a hit
        // without one is treated as a miss.
        if (auto hit = Engine::Physics::Of(world()).SphereCast(
                ray, settings->tapDetectRadius, kMaxPickDistance, settings->targetItemLayerMask))
            item = hit->collider->gameObject().GetComponentInParent<TargetItem>();
    }
    if (item) {
        Pick(*item);
        return;
    }
    _tapStartPos = p;
    // Game time, as the ordinary pick-up: a scene load between touch-down and release must not
    // make a long press look short.
    _tapStartTime = world().time();
}

void PickUpHandlerForCreative::OnTapLeave(const glm::vec3& q) {
    // Cleared here, so one pick swallows exactly one release.
    if (_itemFound) {
        _itemFound = false;
        return;
    }
    const glm::vec3 d = _tapStartPos - q;
    const auto elapsed = static_cast<float>(world().time() - _tapStartTime);
    // The distance is squared, so tapMaxDeltaMagnitude is a squared limit: 100 allows a move of
    // just under 10. Both limits are exclusive.
    if (glm::dot(d, d) < tapMaxDeltaMagnitude && elapsed < tapMaxTime)
        _onClickWrongPlace.OnNext({});
}

void PickUpHandlerForCreative::Pick(TargetItem& item) {
    Engine::GameObject& itemObject = item.gameObject();
    // The pivot joins the item's old parent, so the popping item still turns with the diorama.
    Engine::GameObject* oldParent = itemObject.parent();
    Engine::GameObject* pivot = world().CreateObject("Pivot", itemObject.scene());
    // Scaling the pivot leaves its own position fixed, so the item grows and shrinks about
    // _scalePivot, a point in the item's local space, rather than about its origin. The pivot must
    // therefore be in place before the item is attached.
    pivot->transform().SetPosition(item.transform().TransformPoint(_scalePivot));
    if (oldParent) pivot->SetParent(oldParent, true);
    itemObject.SetParent(pivot, true);

    // Off its old layer the item is no longer hit by later casts, as long as targetItemLayerMask
    // leaves out layer 0.
    SetAllChildrenLayer(item.transform(), 0);
    if (Game::StageDataHolder* holder = stageDataHolder.get()) holder->SetItemFound(&item, false);
    TapticManager::Impact(TapticManager::ImpactFeedback::Medium);
    _itemFound = true;
    // Measured before the pop changes the item's scale; the circle and the star both use this
    // point.
    const glm::vec3 center = TransformExtension::CalculateCenter(item.transform());
    if (_NeedCircle) ShowCircleIcon(center);

    // The tweens can outlive the pivot, for instance when its scene is unloaded, so they hold a
    // handle and do nothing once it is empty.
    Engine::Ref<Engine::GameObject> pivotRef(pivot);
    Engine::TweenManager& tweens = world().tweens();
    auto scaleTo = [&](glm::vec3 end, Engine::Ease ease) {
        auto t = tweens.Make<glm::vec3>(
            [pivotRef] { return pivotRef ? pivotRef->transform().localScale() : glm::vec3(1); },
            [pivotRef](const glm::vec3& s) {
                if (pivotRef) pivotRef->transform().SetLocalScale(s);
            },
            end, 0.3f);
        t->SetEase(ease).SetTarget(pivot);
        return t;
    };
    auto pop = tweens.NewSequence();
    pop->SetTarget(pivot);
    // Two steps of 0.3 s each: up to 1.6, then down to 1 when a circle marks the item, which stays
    // visible, or to 0, which makes it vanish. The objects themselves are not destroyed here.
    pop->Append(scaleTo(glm::vec3(1.6f), Engine::Ease::OutCubic));
    pop->Append(scaleTo(glm::vec3(_NeedCircle ? 1.0f : 0.0f), Engine::Ease::InCubic));
    ShowStar(center);
}

void PickUpHandlerForCreative::ShowStar(const glm::vec3& at) {
    Engine::ParticleSystem* effect = _starEffectPool ? _starEffectPool->RentEffect() : nullptr;
    if (!effect) return;
    // Placed before Play, so that no particles start at the spot where the effect was last used.
    effect->transform().SetPosition(at);
    effect->Play(true);
    // Owned by nothing: a pool whose owner is gone destroys what comes back, and an effect
    // unloaded with its scene is skipped by its handle.
    world().scheduler().Timer(
        kEffectReturnSeconds,
        [pool = _starEffectPool, ref = Engine::Ref<Engine::ParticleSystem>(effect)] {
            if (Engine::ParticleSystem* e = ref.get()) pool->ReturnEffect(e);
        });
}

void PickUpHandlerForCreative::ShowCircleIcon(const glm::vec3& worldPos) {
    if (!_cam || !_PrefabCircleIconObj) return;
    // Only the screen x and y are kept; the depth is replaced, so the icon covers the item on
    // screen while standing at a fixed distance from the camera.
    const glm::vec3 s = _cam->WorldToScreenPoint(worldPos);
    // At the marker's depth in front of the camera, whatever its projection: a negative depth
    // would put a perspective camera's icon behind it.
    const glm::vec3 at = _cam->ScreenToWorldPoint({s.x, s.y, _crossIconCamDepth});
    Engine::GameObject* parent = crossIconTran ? crossIconTran->parent() : nullptr;
    Engine::GameObject* icon = nullptr;
    // Pick calls this before it builds the pop, so an escaping error would leave a found item that
    // never pops. Here only the icon is lost.
    try {
        icon = Engine::Instantiate(world(), *_PrefabCircleIconObj, parent);
    } catch (const Engine::ContentError& e) {
        world().log().Error(e.what());
        return;
    }
    icon->transform().SetPosition(at + _circleIconOffset);
    const glm::vec3 a = Engine::LocalEulerAngles(_cam->transform());
    // Turns the icon to face back along the view: camera angles of 30 and 45 give -30 and 225. The
    // camera's roll is dropped. These are local angles, so the parents' rotations add to them.
    Engine::SetLocalEulerAngles(icon->transform(), {-a.x, a.y + 180.0f, 0.0f});
    const int layer = crossIconTran ? crossIconTran->layer() : 0;
    icon->SetLayer(layer);
    // Only the icon and its direct children are given the marker's layer here; anything nested
    // deeper is not visited.
    for (Engine::GameObject* child : icon->children()) child->SetLayer(layer);
}

}  // namespace Marrowby::ForCreative
