#include "game/foundation/CanvasScalePresenter.h"

#include <algorithm>

namespace VantorLib::View {

float CanvasScalePresenter::MatchFor(int width, int height) {
    if (width <= 0) return 1.0f;
    // Five-decimal constants, not 16/9 and 4/9: an exact 4:3 screen gives 0.99999.
    const float aspect = static_cast<float>(height) / static_cast<float>(width);
    return std::clamp((aspect - 1.77777f) / -0.44444f, 0.0f, 1.0f);
}

}  // namespace VantorLib::View
