#include "game/flow/InputManager.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"

ENGINE_REGISTER_COMPONENT(InputManager, "InputManager");

void InputManager::Start() {
    // Read once: a later change of size or orientation is not followed.
    screenWidth = static_cast<float>(world().platform().screenWidth);
    screenHeight = static_cast<float>(world().platform().screenHeight);
    _uiManager = world().FindFirstObjectByType<UIManager>();
}

void InputManager::Update() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->State() >= GameManager::GameState::Win) return;
    // A stage being left takes no tap: a pair completed now would die with its scene, and the
    // next stage would load in Matched. An open tap ends without a leave.
    if (_uiManager && _uiManager->fading()) {
        isTapping = false;
        return;
    }
    Engine::Input& input = Engine::Input::Of(world());
    if (input.touchCount() != 1) return;
    const Engine::Touch touch = input.GetTouch(0);
    const glm::vec3 position(touch.position, 0.0f);
    switch (touch.phase) {
        case Engine::TouchPhase::Began:
            if (input.IsPointerOverGameObject(touch.fingerId)) return;
            tapStart.OnNext(position);
            isTapping = true;
            break;
        case Engine::TouchPhase::Moved:
            if (!isTapping) return;
            tapMove.OnNext(position);
            tapMovement.SetValue({screenWidth > 0 ? touch.deltaPosition.x / screenWidth : 0.0f,
                                  screenHeight > 0 ? touch.deltaPosition.y / screenHeight : 0.0f,
                                  0.0f});
            break;
        case Engine::TouchPhase::Ended:
            if (!isTapping) return;
            tapLeave.OnNext(position);
            isTapping = false;
            break;
        case Engine::TouchPhase::Stationary:
        case Engine::TouchPhase::Canceled:
            break;
    }
}
