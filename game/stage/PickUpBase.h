#pragma once
// What the two pick-up handlers (the ordinary one and the footage build's) share: the fields
// they bind by the same names, the checks of their start-up, the cross marker readied in front of
// the main camera, and the tap streams they listen to.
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

class PickUpBase : public Engine::Component {
  public:
    // Sets the layer of `o` and of every descendant active in the hierarchy.
    static void SetLayerOfActiveTree(Engine::GameObject& o, int layer);

  protected:
    // Binds settings, stageDataHolder, tapMaxTime, tapMaxDeltaMagnitude, crossIconTran and
    // crossIconScaleTime.
    void BindSharedFields(Engine::FieldReader& r);
    // Logs one error naming `type` and this object for each missing reference (`withoutCamera`
    // says what a missing main camera costs), then readies the cross marker.
    void AwakeShared(const char* type, const char* withoutCamera);
    // Listens to the input manager's tap streams for this component's lifetime.
    void ListenToTaps();
    // A finger touched down or lifted at screen point `p` (pixels).
    virtual void OnTapStart(const glm::vec3& p) = 0;
    virtual void OnTapLeave(const glm::vec3& p) = 0;

    std::shared_ptr<Data::GameSettings> settings;
    Engine::Ref<StageDataHolder> stageDataHolder;
    float tapMaxTime = 0.3f;              // seconds
    float tapMaxDeltaMagnitude = 400.0f;  // squared screen pixels
    Engine::Ref<Engine::GameObject> crossIconTran;
    float crossIconScaleTime = 0.2f;

    Engine::Ref<Engine::Camera> _cam;
    double _tapStartTime = 0;
    glm::vec3 _tapStartPos{0.0f};
    Engine::TweenPtr _crossIconTween;
    glm::vec3 _crossIconInitialScale{1.0f};
    float _crossIconCamDepth = 0.0f;
    Engine::Ref<Engine::MeshRenderer> _crossIconRenderer;
};

}  // namespace Marrowby::Game
