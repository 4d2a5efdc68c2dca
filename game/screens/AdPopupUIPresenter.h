#pragma once
// The notice before a paced interstitial: a random title, how many items are left, and one
// button that leads to the advertisement.
#include <optional>
#include <string>
#include <vector>

#include "engine/reactive/Subject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Marrowby::UI {

class AdPopupUIPresenter : public Engine::Component {
  public:
    static constexpr const char* kTextKey = "ad_popup_text";

    // One event when continue is pressed; the notice then removes itself.
    Engine::Observable<Engine::Unit> ObservableOnContinue() const {
        return _onContinueSubject.AsObservable();
    }
    // Fills the notice: "watch_popup", a random title, the message with `itemCount`, "Show".
    void Show(int itemCount);
    // `format` with each "{0}" replaced by `value`; none when the text has any other brace.
    static std::optional<std::string> FormatCount(const std::string& format, int value);

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Start() override;

  private:
    // "claim_popup", click sound, the continue event, then the notice removes itself.
    void OnContinue();

    Engine::Ref<Engine::Label> text;
    Engine::Ref<Engine::Image> titleImage;
    Engine::Ref<Engine::Button> continueBtn;
    Engine::Ref<Engine::Animator> animator;
    std::vector<std::string> TitleSprites;
    Engine::Subject<Engine::Unit> _onContinueSubject;
    bool _continued = false;  // a second press before the object goes does nothing
};

}  // namespace Marrowby::UI
