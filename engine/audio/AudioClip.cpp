/*
 * Reads a clip's length and file name from its asset fields.
 */
#include "engine/audio/AudioClip.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_ASSET(AudioClip, "AudioClip");

void AudioClip::BindFields(FieldReader& r) {
    r("length", length);
    r("file", file);
    // Negated, so that a NaN length fails too.
    if (!(length >= 0.0f)) r.Fail("expected a length of 0 seconds or more");
}

}  // namespace Engine
