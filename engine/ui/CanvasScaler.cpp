/*
 * Computes a canvas's scale from the screen size and keeps the match value in range.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(CanvasScaler, "CanvasScaler");

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ScaleFactor(int width, int height) const {
    if (width <= 0 || height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    // Blending logarithms gives a geometric mean: a screen twice the reference width at the same
    // height gives w = 1 and h = 0, so a match of 0.5 scales by about 1.41, not 1.5.
    float w = std::log2(static_cast<float>(width) / referenceResolution.x);
    float h = std::log2(static_cast<float>(height) / referenceResolution.y);
    return std::exp2(w + (h - w) * matchWidthOrHeight);
}

void CanvasScaler::BindFields(FieldReader& r) {
    r("referenceResolution", referenceResolution);
    r("matchWidthOrHeight", matchWidthOrHeight);
    // Loaded values pass through the same clamp as those set in code.
    SetMatchWidthOrHeight(matchWidthOrHeight);
    r("sortingOrder", sortingOrder);
}

}  // namespace Engine
