/*
 * Ties a clip's place in time to sole ownership of its behaviour, so a playable moves but never
 * copies.
 */
#include "engine/timeline/Playable.h"

namespace Engine {

Playable::Playable(double start, double duration, std::unique_ptr<PlayableBehaviour> behaviour)
    : start_(start), duration_(duration), behaviour_(std::move(behaviour)) {}
Playable::~Playable() = default;
Playable::Playable(Playable&&) noexcept = default;
Playable& Playable::operator=(Playable&&) noexcept = default;

}  // namespace Engine
