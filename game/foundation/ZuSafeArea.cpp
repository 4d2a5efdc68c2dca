/*
 * Keeps a rectangle's anchors on the safe area, expressed as fractions of the screen size. Awake
 * finds the rectangle and, without `_autoAdjust`, fits it there; with it, the first fit waits for
 * Update. Both go through CheckResolution, which calls Fit when the size differs from the cached
 * one.
 */
#include "game/foundation/ZuSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace DuZudi {

ENGINE_REGISTER_COMPONENT(ZuSafeArea, "DuZudi.ZuSafeArea");

void ZuSafeArea::BindFields(Engine::FieldReader& r) { r("_autoAdjust", _autoAdjust); }

void ZuSafeArea::Awake() {
    _rectTransform = gameObject().GetComponent<Engine::RectTransform>();
    if (!_rectTransform) {
        world().log().Error("ZuSafeArea on '" + gameObject().Path() + "' needs a RectTransform");
        return;
    }
    _rectTransform->sizeDelta = {0.0f, 0.0f};
    if (!_autoAdjust) CheckResolution();
}

void ZuSafeArea::Update() {
    if (_autoAdjust) CheckResolution();
}

void ZuSafeArea::CheckResolution() {
    const Engine::Platform& platform = world().platform();
    const auto w = static_cast<float>(platform.screenWidth);
    const auto h = static_cast<float>(platform.screenHeight);
    // The cache starts at zero, so the first check with a real screen size leads to a fit.
    if (w != _resolutionCache.x || h != _resolutionCache.y) Fit(w, h);
}

void ZuSafeArea::Fit(float width, float height) {
    Engine::RectTransform* rect = _rectTransform.get();
    // Leaving before the cache is written means a missing rectangle or an empty screen is tried
    // again at the next check.
    if (!rect || width <= 0.0f || height <= 0.0f) return;
    const Engine::Rect& safe = world().platform().safeArea;
    rect->sizeDelta = {0.0f, 0.0f};
    rect->anchorMax = {(safe.x + safe.width) / width, (safe.y + safe.height) / height};
    rect->anchorMin = {safe.x / width, safe.y / height};
    _resolutionCache = {width, height};
}

}  // namespace DuZudi
