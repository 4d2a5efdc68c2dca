#pragma once
// Scene data's way to keep an object across scene loads: on creation it moves its object's root
// to the persistent scene.
#include "engine/core/Component.h"

namespace Engine {

class KeepAcrossScenes : public Component {
  protected:
    void Awake() override;
};

}  // namespace Engine
