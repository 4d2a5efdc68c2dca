/*
 * Fills and closes the notice shown before an advertisement. Start() connects the button, Show()
 * sets title, message and animation, and OnContinue() tells the subscribers and destroys the
 * object. Most scene references are optional: a missing image, label or animator only skips its
 * own step, while a missing button is logged, since no press can then reach OnContinue().
 */
#include "game/screens/AdPopupUIPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/flow/SoundManager.h"
#include "game/foundation/LocalizeManager.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::AdPopupUIPresenter, "Marrowby.UI.AdPopupUIPresenter");

namespace Marrowby::UI {

void AdPopupUIPresenter::BindFields(Engine::FieldReader& r) {
    r("text", text);
    r("titleImage", titleImage);
    r("continueBtn", continueBtn);
    r("animator", animator);
    r("TitleSprites", TitleSprites);
}

void AdPopupUIPresenter::Start() {
    if (Engine::Button* button = continueBtn.get())
        button->onClick().Subscribe(this, [this](const Engine::Unit&) { OnContinue(); });
    else
        world().log().Error("AdPopupUIPresenter: no continueBtn set");
}

// Scans from left to right: "{0} left" with 3 gives "3 left", while "{1} left" and "{{0}}" give
// none at their first brace. A text without braces comes back unchanged.
std::optional<std::string> AdPopupUIPresenter::FormatCount(const std::string& format, int value) {
    static const std::string kPlaceholder = "{0}";
    std::string out;
    for (size_t i = 0; i < format.size();) {
        if (format.compare(i, kPlaceholder.size(), kPlaceholder) == 0) {
            out += std::to_string(value);
            i += kPlaceholder.size();
        } else if (format[i] == '{' || format[i] == '}') {
            return std::nullopt;
        } else {
            out += format[i++];
        }
    }
    return out;
}

void AdPopupUIPresenter::Show(int itemCount) {
    if (auto* analytics = VantorLib::AnalyticsManager::Instance())
        analytics->SendWatchAdPopupEvent();
    // An empty list has no valid index to draw, so the title image then stays as the scene set it.
    if (!TitleSprites.empty()) {
        const int r = Engine::Random::Range(0, static_cast<int>(TitleSprites.size()));
        if (Engine::Image* title = titleImage.get()) {
            title->sprite = TitleSprites[static_cast<size_t>(r)];
            // The rectangle takes the drawn sprite's own size, so titles of different sizes are
            // not stretched into one frame. If the sprite does not load, the old size stays.
            if (auto sprite = Engine::Sprite::Load(world(), title->sprite))
                if (auto* rect = title->gameObject().GetComponent<Engine::RectTransform>())
                    rect->sizeDelta = {sprite->width, sprite->height};
        }
    }
    VantorLib::LocalizeManager* localize = VantorLib::LocalizeManager::Instance();
    // Without a localizer the key itself is shown; it has no braces, so FormatCount() passes it
    // through and no error is logged.
    const std::string message = localize ? localize->GetText(kTextKey) : kTextKey;
    std::optional<std::string> formatted = FormatCount(message, itemCount);
    if (!formatted)
        world().log().Error(std::string("AdPopupUIPresenter: \"") + kTextKey +
                            "\" is not a count message; shown as it is");
    if (Engine::Label* label = text.get()) label->text = formatted ? *formatted : message;
    if (Engine::Animator* a = animator.get()) a->SetTrigger("Show");
}

void AdPopupUIPresenter::OnContinue() {
    if (_continued) return;
    // Set before the event goes out, so a press that arrives while subscribers run is ignored too.
    _continued = true;
    if (auto* analytics = VantorLib::AnalyticsManager::Instance())
        analytics->SendClaimAdPopupEvent();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySeOnce(SoundManager::AudioType::Click);
    // Sent before the object is destroyed, so subscribers run while the notice and its subject
    // still exist.
    _onContinueSubject.OnNext({});
    world().Destroy(&gameObject());
}

}  // namespace Marrowby::UI
