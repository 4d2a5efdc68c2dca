#pragma once
// Delivers the SDK stand-ins' timed outcomes once a frame; when several are alive (the launch's
// persistent one and the main scene's), only the first delivers.
#include "engine/core/Component.h"

namespace Sdk {

class ServicesPump : public Engine::Component {
  public:
    ServicesPump() { SetUpdates(Engine::Updates::Update); }

  protected:
    void Update() override;
};

}  // namespace Sdk
