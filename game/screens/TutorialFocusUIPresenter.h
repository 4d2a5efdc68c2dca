#pragma once
// The tutorial's focus ring: a screen-space marker kept over the centre of an item's renderers
// every frame while it is shown, so it follows the item as the stage turns.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Marrowby::UI {

class TutorialFocusUIPresenter : public Engine::Component {
  public:
    TutorialFocusUIPresenter() { SetUpdates(Engine::Updates::Update); }
    // Follows `target` (null: stays where it is).
    void SetFocus(Engine::Transform* target);
    // Activates the ring and places it.
    void Show();
    // Deactivates the ring; it stops following.
    void Hide();
    // The item followed, or null.
    Engine::Transform* target() const;

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Tracking();

    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::GameObject> _targetTransform;
};

}  // namespace Marrowby::UI
