#pragma once
// The older, single-clip animation component as a model: it plays its clip in a loop on game time
// while it is enabled on an active object; switching it off pauses the clip where it is.
#include <string>

#include "engine/core/Component.h"

namespace Engine {

class Animation : public Component {
  public:
    Animation() { SetUpdates(Updates::Update); }
    std::string clip;     // the clip's asset key, for a renderer
    float length = 1.0f;  // seconds of one loop

    // Whether the clip advances (enabled on an active object).
    bool isPlaying() const { return isActiveAndEnabled(); }
    // Seconds into the current loop.
    float time() const { return time_; }

    void BindFields(FieldReader& r) override;

  protected:
    void Update() override;

  private:
    float time_ = 0.0f;
};

}  // namespace Engine
