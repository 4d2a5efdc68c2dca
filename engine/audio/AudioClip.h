#pragma once
// A sound as a data asset (type "AudioClip"); its asset path is its key. Only its length matters
// here: there is no sound output, only a record of what would sound (see Audio.h).
#include <string>

#include "engine/scene/Resources.h"

namespace Engine {

class AudioClip : public Asset {
  public:
    float length = 1.0f;  // seconds

    // The asset key the clip was loaded under.
    const std::string& key() const { return path(); }
    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
