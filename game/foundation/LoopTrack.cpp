/*
 * Accepts a clip by its runtime type, so classes derived from LoopClip pass too.
 */
#include "game/foundation/LoopTrack.h"

#include "engine/scene/Registry.h"
#include "game/foundation/LoopClip.h"

ENGINE_REGISTER_ASSET(LoopTrack, "LoopTrack");

bool LoopTrack::Accepts(const Engine::PlayableAsset& clip) const {
    return dynamic_cast<const LoopClip*>(&clip) != nullptr;
}
