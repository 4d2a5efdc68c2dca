/*
 * Keeps a clip's time inside its loop: with a length of 2, 1.75 plus a frame of 0.5 wraps to 0.25.
 */
#include "engine/ui/Animation.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Animation, "Animation");

void Animation::BindFields(FieldReader& r) {
    r("clip", clip);
    r("length", length);
    // Written as a negation so that NaN fails too; fmod in Update needs a nonzero length.
    if (!(length > 0.0f)) r.Fail("expected a length above 0 seconds");
}

void Animation::Update() { time_ = std::fmod(time_ + world().deltaTime(), length); }

}  // namespace Engine
