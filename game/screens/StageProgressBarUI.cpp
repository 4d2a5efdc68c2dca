/*
 * Turns each percentage published on the stage hub into the fill amount of one image; without a
 * hub the image keeps the fill it was given in the scene.
 */
#include "game/screens/StageProgressBarUI.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/stage/GameProgressNotifyService.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::StageProgressBarUI, "Marrowby.UI.StageProgressBarUI");

namespace Marrowby::UI {

void StageProgressBarUI::BindFields(Engine::FieldReader& r) { r("_barImage", _barImage); }

void StageProgressBarUI::Awake() {
    if (auto* hub = Service::GameProgressNotifyService::Instance())
        hub->ObservableOnStageProgressChanged().Subscribe(
            this, [this](const float& p) { OnStageProgressChanged(p); });
}

void StageProgressBarUI::OnStageProgressChanged(float percentage) {
    // The hub speaks in percent and the image in fractions, so 40 becomes 0.4.
    if (_barImage) _barImage->SetFillAmount(percentage / 100.0f);
}

}  // namespace Marrowby::UI
