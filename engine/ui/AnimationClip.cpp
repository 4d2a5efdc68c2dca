/*
 * Fetches clips from the world's resources by key and parses their "scale" data into a curve.
 */
#include "engine/ui/AnimationClip.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_ASSET(AnimationClip, "AnimationClip");

std::shared_ptr<AnimationClip> AnimationClip::Load(World& world, const std::string& key) {
    return world.resources().LoadOptional<AnimationClip>(kFolder, key);
}

void AnimationClip::BindFields(FieldReader& r) {
    Json keys;
    r("scale", keys);
    // Keys left null are no error: the clip keeps the curve it already has.
    if (keys.is_null()) return;
    std::string error;
    std::optional<ScaleCurve> curve = ReadScaleCurve(keys, error);
    if (!curve) r.FailField("scale", error);
    scale = std::move(*curve);
}

}  // namespace Engine
