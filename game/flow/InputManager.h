#pragma once
// Turns a single finger into tap streams in screen pixels (origin bottom left, z 0), in frames in
// which the game state lets input through (Play or Tutorial). A touch that begins over a widget
// never opens a tap, so the heads-up display does not pick or turn the stage behind it.
#include <glm/glm.hpp>

#include "engine/reactive/Subject.h"
#include "game/foundation/Singleton.h"

class UIManager;

class InputManager : public Singleton<InputManager> {
  public:
    InputManager() { SetUpdates(Engine::Updates::Update); }
    Engine::Subject<glm::vec3> tapStart;
    Engine::Subject<glm::vec3> tapMove;
    // The latest per-frame movement of an open tap over the screen size; equal values are skipped.
    Engine::ReactiveProperty<glm::vec3> tapMovement{glm::vec3(0.0f)};
    Engine::Subject<glm::vec3> tapLeave;

    bool tapping() const { return isTapping; }

  protected:
    void Start() override;
    void Update() override;

  private:
    bool isTapping = false;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    Engine::Ref<UIManager> _uiManager;  // found once: the fade is on the main scene
};
