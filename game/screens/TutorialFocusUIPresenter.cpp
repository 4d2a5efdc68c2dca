/*
 * Projects the centre of a followed object through the main camera and puts a UI rectangle there.
 * SetFocus, Show and Update all go through Tracking, so placement has a single path. Hide keeps
 * the target, so a later Show resumes on the same object.
 */
#include "game/screens/TutorialFocusUIPresenter.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/foundation/TransformExtension.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::TutorialFocusUIPresenter,
                          "Marrowby.UI.TutorialFocusUIPresenter");

namespace Marrowby::UI {

void TutorialFocusUIPresenter::BindFields(Engine::FieldReader& r) {
    r("_rectTransform", _rectTransform);
}

void TutorialFocusUIPresenter::Awake() { _camera = Engine::Camera::Main(world()); }

void TutorialFocusUIPresenter::Update() {
    if (_targetTransform) Tracking();
}

Engine::Transform* TutorialFocusUIPresenter::target() const {
    return _targetTransform ? &_targetTransform->transform() : nullptr;
}

void TutorialFocusUIPresenter::SetFocus(Engine::Transform* target) {
    // The object's handle is kept instead of the raw transform pointer, so it can be tested on
    // each use.
    _targetTransform = target ? &target->gameObject() : nullptr;
    Tracking();
}

void TutorialFocusUIPresenter::Tracking() {
    if (!_targetTransform || !_camera || !_rectTransform) return;
    const glm::vec3 screen = _camera->WorldToScreenPoint(
        TransformExtension::CalculateCenter(_targetTransform->transform()));
    _rectTransform->SetScreenPosition({screen.x, screen.y});
    // Read after SetScreenPosition, so the new x and y are kept and only z is replaced, by the
    // projected depth.
    Engine::Transform& t = _rectTransform->transform();
    t.SetLocalPosition({t.localPosition().x, t.localPosition().y, screen.z});
}

void TutorialFocusUIPresenter::Show() {
    gameObject().SetActive(true);
    // Places the ring at once instead of leaving it at its old spot until the next Update.
    Tracking();
}

void TutorialFocusUIPresenter::Hide() { gameObject().SetActive(false); }

}  // namespace Marrowby::UI
