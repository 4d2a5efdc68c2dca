/*
 * Turns the safe area's pixels into anchor fractions of the screen, with no offset or extra size
 * on top. The screen size is checked first because both fractions divide by it.
 */
#include "game/foundation/SafeAreaHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT(SafeAreaHelper, "SafeAreaHelper");

void SafeAreaHelper::Awake() {
    safeAreaRect = gameObject().GetComponent<Engine::RectTransform>();
    Engine::RectTransform* rect = safeAreaRect.get();
    const Engine::Platform& platform = world().platform();
    if (!rect || platform.screenWidth <= 0 || platform.screenHeight <= 0) {
        world().log().Error("SafeAreaHelper on '" + gameObject().Path() +
                            "' needs a RectTransform and a screen");
        return;
    }
    const Engine::Rect& safe = platform.safeArea;
    const auto w = static_cast<float>(platform.screenWidth);
    const auto h = static_cast<float>(platform.screenHeight);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->sizeDelta = {0.0f, 0.0f};
    // On a 1000 x 2000 screen, a safe area at (0, 100) of 1000 x 1800 gives anchors (0, 0.05) and
    // (1, 0.95).
    rect->anchorMin = {safe.x / w, safe.y / h};
    rect->anchorMax = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
}
