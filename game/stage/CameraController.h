#pragma once
// Turns the diorama under the player's finger: a horizontal drag turns the stage root about its
// own up axis (a whole screen width is -200 degrees, no limit), and every step and release is
// announced on the stage hub. The camera itself never moves during play; at the win the camera
// and the stage root go back to the pose they had when the scene was made.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace Marrowby::Data {
class GameSettings;
}
namespace Marrowby::UI {
class RotateSliderUIPresenter;
}

namespace Marrowby::Game {

class CameraController : public Engine::Component {
  public:
    static constexpr float kDegreesPerScreenWidth = -200.0f;
    static constexpr float kRestoreSeconds = 1.0f;

    // Subscribes the drag to the tap streams, for the controller's lifetime.
    void HandleHorizontalRotation();
    // One drag step: `delta` is the touch's frame movement over the screen size; only x turns.
    void MoveCamera(const glm::vec2& delta);
    // Tweens the camera and the stage root back to their start pose over 1 s; returns at once.
    void RestorePositionAndScale();
    // The view stays as it is: the lens does not move the camera.
    void FocusOnTarget(Engine::Transform* targetTran, float targetCameraSize);
    void FocusOnTarget(Engine::Transform* targetTran);
    // Hides the rotation slider.
    void InitializeRotateSlider();
    // There is no zoom.
    void HandleCameraPinchZoom() {}

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void SetSizeScale();

    std::shared_ptr<Data::GameSettings> settings;
    Engine::Ref<Engine::GameObject> stageRoot;
    float maxCamSize = 10.0f;
    float minCamSize = 5.0f;
    Engine::Ref<UI::RotateSliderUIPresenter> _rotateSlider;

    float _curNormalizedScale = 0.0f;
    Engine::Ref<Engine::Camera> _cam;
    bool _isRotating = false;
    glm::vec3 _stageRootPos{0.0f};
    glm::quat _stageRootRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _originPos{0.0f};
};

}  // namespace Marrowby::Game
