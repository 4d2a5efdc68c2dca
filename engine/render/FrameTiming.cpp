/*
 * Passes frame records from host to reader through two slots: Submit overwrites the pending one,
 * CaptureFrameTimings moves it to the captured one, and GetLatestTimings copies that out.
 */
#include "engine/render/FrameTiming.h"

#include "engine/core/World.h"

namespace Engine {

FrameTimingManager& FrameTimingManager::Of(World& world) {
    return world.service<FrameTimingManager>();
}

void FrameTimingManager::CaptureFrameTimings() {
    hasCaptured_ = hasSubmitted_;
    if (hasSubmitted_) captured_ = submitted_;
    // Consumes the record, so another capture without a new Submit leaves nothing to read.
    hasSubmitted_ = false;
}

uint32_t FrameTimingManager::GetLatestTimings(uint32_t count, FrameTiming* out) const {
    if (count == 0 || !out || !hasCaptured_) return 0;
    out[0] = captured_;
    return 1;
}

void FrameTimingManager::SetTimerFrequencies(uint64_t cpu, uint64_t gpu) {
    cpuFrequency_ = cpu;
    gpuFrequency_ = gpu;
}

void FrameTimingManager::Submit(const FrameTiming& timing) {
    submitted_ = timing;
    hasSubmitted_ = true;
}

}  // namespace Engine
