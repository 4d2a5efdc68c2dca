#pragma once
// The graphics frame timings of one world (FrameTimingManager::Of(world)). The host that draws
// submits a record for each finished frame; a host without a graphics processor (the headless
// run) submits none and reports timer frequencies of 0. Tests submit scripted records.
#include <cstdint>

namespace Engine {

class World;

// One finished frame's measurements.
struct FrameTiming {
    double cpuFrameTime = 0;            // milliseconds the processor spent on the frame
    double gpuFrameTime = 0;            // milliseconds the graphics processor spent on it
    uint64_t cpuTimePresentCalled = 0;  // processor timer ticks when the frame was presented
    uint64_t cpuTimeFrameComplete = 0;  // processor timer ticks when the frame was complete
};

class FrameTimingManager {
  public:
    explicit FrameTimingManager(World&) {}

    // The frame timings of a world.
    static FrameTimingManager& Of(World& world);

    // Ticks per second of the processor's and the graphics processor's timers; 0: no timers.
    uint64_t GetCpuTimerFrequency() const { return cpuFrequency_; }
    uint64_t GetGpuTimerFrequency() const { return gpuFrequency_; }
    // Takes the latest submitted record as the one to read (none when nothing was submitted
    // since the last capture).
    void CaptureFrameTimings();
    // Copies up to `count` captured records, newest first, into `out`; the number copied (0 or
    // 1: one record is kept).
    uint32_t GetLatestTimings(uint32_t count, FrameTiming* out) const;

    // Host side: the timer frequencies of the device.
    void SetTimerFrequencies(uint64_t cpu, uint64_t gpu);
    // Host side: the measurements of a finished frame.
    void Submit(const FrameTiming& timing);

  private:
    uint64_t cpuFrequency_ = 0;
    uint64_t gpuFrequency_ = 0;
    FrameTiming submitted_;
    FrameTiming captured_;
    bool hasSubmitted_ = false;
    bool hasCaptured_ = false;
};

}  // namespace Engine
