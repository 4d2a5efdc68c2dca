/*
 * Links one list button to one stage. Setup stores the stage and writes its label, and a click
 * publishes the stored stage to whoever subscribed.
 */
#include "game/creative/StageBtnForCreative.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

ENGINE_REGISTER_COMPONENT(Marrowby::ForCreative::StageBtnForCreative,
                          "Marrowby.ForCreative.StageBtnForCreative");

namespace Marrowby::ForCreative {

void StageBtnForCreative::BindFields(Engine::FieldReader& r) {
    r("_text", _text);
    r("_button", _button);
}

void StageBtnForCreative::Setup(const StageData& stageData) {
    _stageData = stageData;
    if (Engine::Label* label = _text.get()) label->text = stageData.Name;
    Engine::Button* button = _button.get();
    if (!button) {
        world().log().Error("StageBtnForCreative on '" + gameObject().Path() +
                            "': no _button; the stage cannot be chosen");
        return;
    }
    // A second Setup rebinds the stage, not a second listener.
    if (bound_) return;
    // Set only once a button was found, so a Setup that failed for lack of one does not block a
    // later Setup from attaching the listener.
    bound_ = true;
    // Reads the member at click time: after Setup with A and then with B, a click publishes B
    // once.
    button->onClick().Subscribe(
        this, [this](const Engine::Unit&) { _onClickSubject.OnNext(_stageData); });
}

}  // namespace Marrowby::ForCreative
