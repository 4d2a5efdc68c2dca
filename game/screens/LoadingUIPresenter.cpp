/*
 * Show and Hide share one running fill, held in seq, and both begin with KillFill so that an old
 * tween cannot overwrite the amount they set. Start calls Show, so the gauge begins filling
 * without a caller.
 */
#include "game/screens/LoadingUIPresenter.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/foundation/BehaviourExtension.h"

namespace Marrowby::UI {

ENGINE_REGISTER_COMPONENT(LoadingUIPresenter, "Marrowby.UI.LoadingUIPresenter");

void LoadingUIPresenter::BindFields(Engine::FieldReader& r) { r("gaugeImg", gaugeImg); }

void LoadingUIPresenter::KillFill() {
    if (seq) seq->Kill(false);
    seq.reset();
}

void LoadingUIPresenter::Show() {
    KillFill();
    Engine::Image* image = gaugeImg.get();
    if (!image) {
        world().log().Error("LoadingUIPresenter: no gaugeImg set");
        return;
    }
    image->SetFillAmount(0.0f);
    // The tween reads and writes through a Ref, so it turns harmless if the image is destroyed
    // during the fill.
    Engine::Ref<Engine::Image> ref(image);
    auto fill = world().tweens().Make<float>([ref] { return ref ? ref->fillAmount : 0.0f; },
                                             [ref](const float& v) {
                                                 if (ref) ref->SetFillAmount(v);
                                             },
                                             kFillTarget, kFillSeconds);
    fill->SetTarget(image);
    seq = world().tweens().NewSequence();
    seq->Append(fill);
}

void LoadingUIPresenter::Hide() {
    // With the fill still alive, its next step would pull the gauge from 1 back to a value of at
    // most 0.9.
    KillFill();
    if (Engine::Image* image = gaugeImg.get()) image->SetFillAmount(1.0f);
    // The presenter may be destroyed during the delay; the Ref then tests false and the callback
    // does nothing.
    Engine::Ref<LoadingUIPresenter> self(this);
    BehaviourExtension::ExecuteAfterSeconds(this, kHideDelaySeconds, [self] {
        if (self) self->gameObject().SetActive(false);
    });
}

}  // namespace Marrowby::UI
