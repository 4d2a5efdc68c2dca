#pragma once
// Keeps one orthographic camera's size equal to another camera's, from creation and every frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace Marrowby::Game {

class FollowOrthographicSize : public Engine::Component {
  public:
    FollowOrthographicSize() { SetUpdates(Engine::Updates::Update); }
    // Copies the target's orthographic size to `_cam` when `_cam` is orthographic.
    void Follow();

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override { Follow(); }
    void Update() override { Follow(); }

  private:
    Engine::Ref<Engine::Camera> _cam;
    Engine::Ref<Engine::Camera> _targetCamera;
};

}  // namespace Marrowby::Game
