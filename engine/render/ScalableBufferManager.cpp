#include "engine/render/ScalableBufferManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace Engine {

namespace {
// A buffer of no size, or a scale that is no number, would draw nothing: keep the nearest sane.
float Sane(float s) { return std::isfinite(s) ? std::clamp(s, 0.01f, 1.0f) : 1.0f; }
}  // namespace

ScalableBufferManager& ScalableBufferManager::Of(World& world) {
    return world.service<ScalableBufferManager>();
}

void ScalableBufferManager::ResizeBuffers(float widthScale, float heightScale) {
    width_ = Sane(widthScale);
    height_ = Sane(heightScale);
    ++resizes_;
}

}  // namespace Engine
