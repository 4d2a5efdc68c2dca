#pragma once
// The tap handler of stage scenes prepared for capturing footage: an item is picked the moment a
// finger touches it, and the pick is staged for the camera (a pop on a pivot, an optional circle
// icon, a star burst) before it is reported like an ordinary pick. A short tap on empty space is
// published as a wrong-place click. A scene carries this or the ordinary pick-up, never both.
#include "engine/reactive/Subject.h"
#include "engine/scene/Resources.h"
#include "game/stage/PickUpBase.h"

namespace Marrowby::Game {
class ParticlePool;
class TargetItem;
}  // namespace Marrowby::Game

namespace Marrowby::ForCreative {

class PickUpHandlerForCreative : public Game::PickUpBase {
  public:
    static constexpr float kMaxPickDistance = 200.0f;  // world units along the camera ray
    static constexpr float kEffectReturnSeconds = 1.0f;

    // Wrong-place clicks: short, still taps that hit no item. The stream ends with the component.
    Engine::Observable<Engine::Unit> OnClickWrongPlace() const {
        return _onClickWrongPlace.AsObservable();
    }
    // Listens to the tap streams for this component's lifetime.
    void HandleInput();
    // Sets the layer of `root` and of every active descendant.
    static void SetAllChildrenLayer(Engine::Transform& root, int layerIndex);
    // Places one circle icon over a world position, facing the camera.
    void ShowCircleIcon(const glm::vec3& worldPos);
    // Does nothing: the movie build shows no cross.
    void ShowCrossIcon(const glm::vec3&) {}

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override { HandleInput(); }
    void OnTapStart(const glm::vec3& p) override;
    void OnTapLeave(const glm::vec3& p) override;

  private:
    void Pick(Game::TargetItem& item);
    void ShowStar(const glm::vec3& at);

    bool _NeedCircle = true;
    Engine::TemplatePtr _PrefabCircleIconObj;
    glm::vec3 _circleIconOffset{0.0f};
    glm::vec3 _scalePivot{0.0f};

    bool _itemFound = false;
    Engine::Subject<Engine::Unit> _onClickWrongPlace;
    std::shared_ptr<Game::ParticlePool> _starEffectPool;
};

}  // namespace Marrowby::ForCreative
