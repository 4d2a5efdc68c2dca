#pragma once
// The release switch of the loop clips of the director on the same object: while clear, each
// loop clip end puts the play head back; once set, the next clip end lets the head pass and
// clears it again. Scene bindings set it; it is not saved with the scene.
#include "engine/core/Component.h"

class WaitTimeline : public Engine::Component {
  public:
    bool trigger() const { return _trigger; }
    void SetTrigger(bool on) { _trigger = on; }

  private:
    bool _trigger = false;
};
