#include "game/foundation/CanvasScalePresenter.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace VantorLib::View {

ENGINE_REGISTER_COMPONENT(CanvasScalePresenter, "VantorLib.View.CanvasScalePresenter");

float CanvasScalePresenter::MatchFor(int width, int height) {
    if (width <= 0) return 1.0f;
    // Five-decimal constants, not 16/9 and 4/9: an exact 4:3 screen gives 0.99999.
    const float aspect = static_cast<float>(height) / static_cast<float>(width);
    return std::clamp((aspect - 1.77777f) / -0.44444f, 0.0f, 1.0f);
}

void CanvasScalePresenter::BindFields(Engine::FieldReader& r) { r("_canvasScaler", _canvasScaler); }

// Once, at creation: a later change of the screen leaves the match as it is.
void CanvasScalePresenter::Awake() {
    if (Engine::CanvasScaler* scaler = _canvasScaler.get()) {
        const Engine::Platform& p = world().platform();
        scaler->SetMatchWidthOrHeight(MatchFor(p.screenWidth, p.screenHeight));
    }
}

}  // namespace VantorLib::View
