/*
 * Draw and Show are separate calls: Draw sets the icon, Show animates the panel and wires the
 * button. A press then runs OnNextClicked and Next, where _nextSent lets a single event out.
 */
#include "game/screens/ResultUIPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Tween.h"
#include "game/flow/SoundManager.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::ResultUIPresenter, "Marrowby.UI.ResultUIPresenter");

namespace Marrowby::UI {

void ResultUIPresenter::BindFields(Engine::FieldReader& r) {
    r("_iconImage", _iconImage);
    r("startBtn", startBtn);
}

void ResultUIPresenter::Draw(const std::string& iconSprite) {
    if (Engine::Image* icon = _iconImage.get()) icon->sprite = iconSprite;
}

void ResultUIPresenter::Show() {
    Engine::Transform* t = &transform();
    // Read before the scale is zeroed, because this is the tween's end value: a panel laid out at
    // 1.5 goes to 0 and grows back to 1.5. OutBack overshoots slightly before it settles.
    const glm::vec3 scale = t->localScale();
    t->SetLocalScale(glm::vec3(0.0f));
    world()
        .tweens()
        .To<glm::vec3>([t] { return t->localScale(); },
                       [t](const glm::vec3& s) { t->SetLocalScale(s); }, scale, kPopInSeconds)
        ->SetEase(Engine::Ease::OutBack)
        .SetTarget(&gameObject());
    Engine::Button* button = startBtn.get();
    if (!button) {
        world().log().Error("ResultUIPresenter: no startBtn set");
        return;
    }
    // exchange returns the old flag while setting it, so the first Show subscribes and later ones
    // leave here. A second subscription would run the handler twice per press.
    if (std::exchange(_bound, true)) return;
    button->onClick().Subscribe(this, [this](const Engine::Unit&) { OnNextClicked(); });
}

void ResultUIPresenter::OnNextClicked() {
    if (_nextSent) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySeOnce(SoundManager::AudioType::Click);
    Next();
}

void ResultUIPresenter::Next() {
    // Raised before publishing, so a press caused by a subscriber is already refused.
    _nextSent = true;
    _onNextSubject.OnNext({});
    // Fetched again through the Ref, since a subscriber may have removed the button.
    if (Engine::Button* button = startBtn.get()) button->SetEnabled(false);
}

}  // namespace Marrowby::UI
