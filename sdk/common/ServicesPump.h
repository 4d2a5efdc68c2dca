#pragma once
// Delivers the SDK stand-ins' timed outcomes once a frame: one in the main scene.
#include "engine/core/Component.h"

namespace Sdk {

class ServicesPump : public Engine::Component {
  public:
    ServicesPump() { SetUpdates(Engine::Updates::Update); }

  protected:
    void Update() override;
};

}  // namespace Sdk
