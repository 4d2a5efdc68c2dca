/*
 * Prepares what the pick-up handlers need before their first tap. AwakeShared logs missing
 * references without stopping start-up, then measures the marker; it relies on BindSharedFields
 * having filled the fields. ListenToTaps routes the input streams to the derived class's
 * OnTapStart and OnTapLeave.
 */
#include "game/stage/PickUpBase.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "game/data/GameSettings.h"
#include "game/flow/InputManager.h"
#include "game/stage/StageDataHolder.h"

namespace Marrowby::Game {

void PickUpBase::SetLayerOfActiveTree(Engine::GameObject& o, int layer) {
    o.SetLayer(layer);
    // An inactive child is skipped with its whole subtree, so everything under it keeps its old
    // layer.
    for (Engine::GameObject* child : o.children())
        if (child->activeInHierarchy()) SetLayerOfActiveTree(*child, layer);
}

void PickUpBase::BindSharedFields(Engine::FieldReader& r) {
    r("settings", settings);
    r("stageDataHolder", stageDataHolder);
    r("tapMaxTime", tapMaxTime);
    r("tapMaxDeltaMagnitude", tapMaxDeltaMagnitude);
    r("crossIconTran", crossIconTran);
    r("crossIconScaleTime", crossIconScaleTime);
}

void PickUpBase::AwakeShared(const char* type, const char* withoutCamera) {
    if (!settings || !stageDataHolder)
        world().log().Error(std::string(type) + " on '" + gameObject().Path() +
                            "': settings and stageDataHolder must be set");
    _cam = Engine::Camera::Main(world());
    if (!_cam)
        world().log().Error(std::string(type) + " on '" + gameObject().Path() +
                            "': no main camera; " + withoutCamera);
    if (!crossIconTran || !_cam) return;
    Engine::Transform& marker = crossIconTran->transform();
    _crossIconInitialScale = marker.localScale();
    // With the marker one forward vector ahead of the camera, the z read back below is the depth
    // of that spot, kept for turning screen points into world positions.
    marker.SetPosition(_cam->transform().position() + _cam->transform().forward());
    _crossIconCamDepth = _cam->WorldToScreenPoint(marker.position()).z;
    _crossIconRenderer = crossIconTran->GetComponent<Engine::MeshRenderer>();
}

void PickUpBase::ListenToTaps() {
    InputManager* input = InputManager::Instance();
    if (!input) return;
    input->tapStart.Subscribe([this](const glm::vec3& p) { OnTapStart(p); }).AddTo(this);
    input->tapLeave.Subscribe([this](const glm::vec3& p) { OnTapLeave(p); }).AddTo(this);
}

}  // namespace Marrowby::Game
