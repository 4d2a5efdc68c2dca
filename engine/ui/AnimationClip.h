#pragma once
// A clip of the single-clip Animation component as data (type "AnimationClip"), under
// animations/ by its key: the scale it gives the animated widget over one loop (ScaleCurve.h).
//   {"type": "AnimationClip", "fields": {"scale": [[0, 1, 1], [0.25, 1.04, 1.04], [1, 1, 1]]}}
#include <memory>
#include <string>

#include "engine/scene/Resources.h"
#include "engine/ui/ScaleCurve.h"

namespace Engine {

class World;

class AnimationClip : public Asset {
  public:
    static constexpr const char* kFolder = "animations/";

    ScaleCurve scale;

    // The clip of `key`, or null when there is none or it is unreadable (logged).
    static std::shared_ptr<AnimationClip> Load(World& world, const std::string& key);

    void BindFields(FieldReader& r) override;
};

}  // namespace Engine
