#pragma once
// A sound as a data asset (type "AudioClip"); its asset path is its key. Headless only its length
// matters (a record of what would sound, see Audio.h); a window program plays its file, a WAV or
// Ogg file under sounds/:  {"type": "AudioClip", "fields": {"length": 0.5, "file": "Click.wav"}}
#include <string>

#include "engine/scene/Resources.h"

namespace Engine {

class AudioClip : public Asset {
  public:
    float length = 1.0f;  // seconds
    std::string file;     // sound file under sounds/ ("" for silence)

    // The asset key the clip was loaded under.
    const std::string& key() const { return path(); }
    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
