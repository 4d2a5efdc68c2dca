#pragma once
// Three floats in the lanes of one vector register, the fourth idle, for the hot sums of the casts
// and their upkeep: each lane's arithmetic is the scalar one's in the same order, so the results
// are glm's bit for bit, in a third of the instructions.
#include <glm/glm.hpp>

namespace Engine {

using Lanes = float __attribute__((vector_size(16)));

// The vector in lanes 0-2.
inline Lanes ToLanes(const glm::vec3& v) { return Lanes{v.x, v.y, v.z, 0.0f}; }
// Lanes 0-2 as a vector.
inline glm::vec3 ToVec3(const Lanes& l) { return {l[0], l[1], l[2]}; }
// The matrix of columns m times v, summed as glm's matrix product sums it.
inline Lanes Times(const Lanes (&m)[3], const glm::vec3& v) {
    return m[0] * v.x + m[1] * v.y + m[2] * v.z;
}

}  // namespace Engine
