#pragma once
// Turns a short, still tap on the stage into a found item: a release that comes soon enough and
// close enough to its touch-down casts a sphere from the camera through the release point against
// the target-item layers, and the hit item goes to the stage data holder with a medium haptic.
// Also picks the tutorial's sample items for the tutorial.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace Marrowby::Data {
class GameSettings;
}

namespace Marrowby::Game {

class StageDataHolder;
class TargetItem;

class PickUpHandler : public Engine::Component {
  public:
    static constexpr float kMaxPickDistance = 1000.0f;  // world units along the camera ray

    // Moves the sample item and its active descendants to layer 0 and reports it found, with no
    // state test, tap limits or hit test.
    void PickUpItemForTutorial(Engine::Transform* itemTran);
    // The item a release at screen point `p` (pixels) would pick, or null.
    TargetItem* HitTest(const glm::vec3& p) const;

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnTapStart(const glm::vec3& p);
    void OnTapLeave(const glm::vec3& p);
    // Shows the cross marker at a screen point with a grow-and-shrink pulse.
    void ShowCrossIcon(const glm::vec3& screenPos);

    std::shared_ptr<Data::GameSettings> settings;
    Engine::Ref<StageDataHolder> stageDataHolder;
    float tapMaxTime = 0.3f;              // seconds
    float tapMaxDeltaMagnitude = 400.0f;  // squared screen pixels
    Engine::Ref<Engine::GameObject> crossIconTran;
    float crossIconScaleTime = 0.2f;
    float _CrossIconScaleBaseCameraSize = 8.0f;

    Engine::Ref<Engine::Camera> _cam;
    double _tapStartTime = 0;
    glm::vec3 _tapStartPos{0.0f};
    Engine::TweenPtr _crossIconTween;
    glm::vec3 _crossIconInitialScale{1.0f};
    float _crossIconCamDepth = 0.0f;
    Engine::Ref<Engine::MeshRenderer> _crossIconRenderer;
};

}  // namespace Marrowby::Game
