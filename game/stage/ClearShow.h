#pragma once
// Stages the win: after the designer's delay it plays the clear sound, hides some objects, shows
// the clear effect fitted to the camera, brings camera and stage back to their start pose and
// opens the result panel with the next stage's icon. Next shows an interstitial and plays on.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"

namespace Marrowby::Data {
class GameSettings;
}

namespace Marrowby::Game {

class CameraController;

class ClearShow : public Engine::Component {
  public:
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnWin();
    void ShowWin();
    void OnNext();

    std::shared_ptr<Data::GameSettings> settings;
    Engine::Ref<Engine::GameObject> longtimeClearEffect;
    Engine::Ref<CameraController> camController;
    Engine::TemplatePtr _PrefabResultUI;
    Engine::Ref<Engine::GameObject> _uiContainer;
    std::vector<Engine::Ref<Engine::GameObject>> _hideObjects;
    float _orgOrthographicSize = 8.0f;
    glm::vec3 _initialEffectScale{1.0f};
    glm::vec3 _initialEffectPosition{0.0f};
    bool _nextDone = false;
};

}  // namespace Marrowby::Game
