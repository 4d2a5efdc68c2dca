/*
 * Runs a feedback loop from measured GPU time to render buffer size. Each Update reads the latest
 * frame timing, compares it with the frame budget, moves the shared scale factor and passes it to
 * the buffers. Awake must come first, since it fetches the pointers the other steps use, and Start
 * then checks for timers and opens the loop. The static switches act on the same shared state, so
 * they affect every instance in the world.
 */
#include "game/foundation/DynamicResolution.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/ScalableBufferManager.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT(DynamicResolution, "DynamicResolution");

namespace {

// Rejects NaN and infinity as well as negative times; one such value would otherwise spread into
// the scale.
bool Sound(const Engine::FrameTiming& t) {
    return std::isfinite(t.gpuFrameTime) && std::isfinite(t.cpuFrameTime) && t.gpuFrameTime >= 0 &&
           t.cpuFrameTime >= 0;
}

// Maps the control factor 0 to 1 onto the buffer range: a factor of 0.8 gives 0.5 + 0.5 * 0.8 =
// 0.9 of full width and height.
void Resize(Engine::ScalableBufferManager& buffers, float scaleFactor) {
    const float s = DynamicResolution::MinScaleFactor +
                    (DynamicResolution::MaxScaleFactor - DynamicResolution::MinScaleFactor) *
                        std::clamp(scaleFactor, 0.0f, 1.0f);
    buffers.ResizeBuffers(s, s);
}

}  // namespace

DynamicResolutionState& DynamicResolution::State(Engine::World& world) {
    return world.service<DynamicResolutionState>();
}

void DynamicResolution::Enable() {
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    DynamicResolutionState& s = State(*world);
    // Has no effect once Start has found the timers missing.
    if (s.PlatformSupported) s.SystemEnabled = true;
}

void DynamicResolution::Disable() {
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    DynamicResolutionState& s = State(*world);
    if (!s.PlatformSupported) return;
    s.SystemEnabled = false;
    s.CurrentScaleFactor = 1.0f;
    Resize(Engine::ScalableBufferManager::Of(*world), 1.0f);
}

bool DynamicResolution::IsSupportedOnPlatform() {
    Engine::World* world = Engine::World::Current();
    return world ? State(*world).PlatformSupported : true;
}

bool DynamicResolution::IsEnabled() {
    Engine::World* world = Engine::World::Current();
    return world ? State(*world).SystemEnabled : true;
}

void DynamicResolution::BindFields(Engine::FieldReader& r) {
    r("desiredFrameRate", desiredFrameRate);
}

void DynamicResolution::Awake() {
    state_ = &State(world());
    timing_ = &Engine::FrameTimingManager::Of(world());
    buffers_ = &Engine::ScalableBufferManager::Of(world());
    // Must follow the lookups above: a bad target reads state_ and may resize through buffers_.
    UseTarget(desiredFrameRate);
}

void DynamicResolution::UseTarget(double target) {
    desiredFrameRate = target;
    // Update tests this flag before it divides by the frame time, so a bad target never reaches
    // the arithmetic.
    targetValid_ = std::isfinite(target) && target > 0;
    if (targetValid_) {
        _desiredFrameTime = 1000.0 / target;
        return;
    }
    world().log().Warning("DynamicResolution on '" + gameObject().Path() + "': target frame rate " +
                          std::to_string(target) + " is not above 0; control off at full size");
    if (state_->CurrentScaleFactor != 1.0f) ResetScale();
}

void DynamicResolution::SetTargetFramerate(double target) {
    if (!state_) {  // not created yet: its creation takes the target
        desiredFrameRate = target;
        return;
    }
    UseTarget(target);
    // The scale reached under the old target says nothing about the new one, so control begins
    // again from full size.
    if (targetValid_) ResetScale();
}

void DynamicResolution::Start() {
    // A frequency of 0 means no usable timer. Both flags are shared, so this turns the control off
    // for the whole world.
    if (timing_->GetCpuTimerFrequency() == 0 || timing_->GetGpuTimerFrequency() == 0) {
        state_->SystemEnabled = false;
        state_->PlatformSupported = false;
    }
    state_->CanUpdate = true;
}

void DynamicResolution::OnDestroy() {
    // state_ is null if Awake never ran. The scale outlives this component, so it is put back to
    // full size here.
    if (state_ && state_->SystemEnabled) ResetScale();
}

void DynamicResolution::ReadFrameStatistics() {
    // The first call only counts the frame and leaves all times at 0.
    if (FrameCount == 0) {
        FrameCount = 1;
        return;
    }
    timing_->CaptureFrameTimings();
    // When nothing was copied the record of an earlier frame is read again.
    timing_->GetLatestTimings(NumFrameTimings, FrameTimings.data());
    const Engine::FrameTiming& t = FrameTimings[0];
    if (t.cpuTimeFrameComplete < t.cpuTimePresentCalled) return;
    if (!Sound(t)) {
        if (!reportedBadRecord_)
            world().log().Warning(
                "DynamicResolution: a frame timing with a negative or unknown "
                "time was skipped (reported once)");
        reportedBadRecord_ = true;
        return;
    }
    // A stored time of 0 means no earlier reading; without this test a first reading of 12 ms
    // would count as a 12 ms jump and cut the scale.
    if (GPUFrameTime != 0) GPUTimeDelta = t.gpuFrameTime - GPUFrameTime;
    GPUFrameTime = t.gpuFrameTime;
    CPUFrameTime = t.cpuFrameTime;
}

void DynamicResolution::Update() {
    if (!state_->SystemEnabled || !state_->CanUpdate || !targetValid_) return;
    ReadFrameStatistics();
    float& scale = state_->CurrentScaleFactor;
    const double headroom = _desiredFrameTime - GPUFrameTime;
    // Headroom as a fraction of the budget. At 60 fps the budget is 16.67 ms; a 20 ms frame gives
    // -0.2, which takes the scale from 1.0 to 0.8 at once.
    const auto share = static_cast<float>(headroom / _desiredFrameTime);
    if (headroom < 0) {
        ScaleRaiseCounter = 0;
        scale = std::clamp(scale + share, 0.0f, 1.0f);
        ApplyScale();
        return;
    }
    // Predictive cut: if the time grows as much again, the next frame is over budget. From 12 to
    // 15 ms the growth of 3 exceeds the 1.67 left, so the scale drops by 0.18.
    if (GPUTimeDelta > headroom) {
        ScaleRaiseCounter = 0;
        scale =
            std::clamp(scale - static_cast<float>(GPUTimeDelta / _desiredFrameTime), 0.0f, 1.0f);
        ApplyScale();
        return;
    }
    // A raise needs 36 frames of falling time (10 each) or 120 steady ones with room (3 each).
    // Frames that fit neither case leave the counter as it is; only a cut or a raise clears it.
    if (GPUTimeDelta < 0)
        ScaleRaiseCounter += ScaleRaiseCounterBigIncrement;
    else if (headroom > HeadroomThreshold * _desiredFrameTime &&
             GPUTimeDelta < DeltaThreshold * _desiredFrameTime)
        ScaleRaiseCounter += ScaleRaiseCounterSmallIncrement;
    if (ScaleRaiseCounter < ScaleRaiseCounterLimit) return;
    ScaleRaiseCounter = 0;
    // Places the headroom share between 0.1 and 0.5 on a 0 to 1 ramp: a share of 0.3 gives 0.5,
    // and the step below becomes 0.035 * 0.625, about 0.022.
    const float t =
        (std::clamp(share, ScaleHeadroomClampMin, ScaleHeadroomClampMax) - ScaleHeadroomClampMin) /
        (ScaleHeadroomClampMax - ScaleHeadroomClampMin);
    const float increase =
        ScaleIncreaseBasis *
        (ScaleIncreaseSmallFactor + (ScaleIncreaseBigFactor - ScaleIncreaseSmallFactor) * t);
    scale = std::clamp(scale + increase, 0.0f, 1.0f);
    ApplyScale();
}

void DynamicResolution::ApplyScale() { Resize(*buffers_, state_->CurrentScaleFactor); }

void DynamicResolution::ResetScale() {
    state_->CurrentScaleFactor = 1.0f;
    Resize(*buffers_, 1.0f);
}
