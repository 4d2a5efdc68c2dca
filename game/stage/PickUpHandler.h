#pragma once
// Turns a short, still tap on the stage into a found item: a release that comes soon enough and
// close enough to its touch-down casts a sphere from the camera through the release point against
// the target-item layers, and the hit item goes to the stage data holder with a medium haptic.
// Also picks the tutorial's sample items for the tutorial.
#include "game/stage/PickUpBase.h"

namespace Marrowby::Game {

class TargetItem;

class PickUpHandler : public PickUpBase {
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

    void OnTapStart(const glm::vec3& p) override;
    void OnTapLeave(const glm::vec3& p) override;

  private:
    // Shows the cross marker at a screen point with a grow-and-shrink pulse.
    void ShowCrossIcon(const glm::vec3& screenPos);

    float _CrossIconScaleBaseCameraSize = 8.0f;
};

}  // namespace Marrowby::Game
