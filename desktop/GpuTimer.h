#pragma once
// The graphics processor's time per frame through timer queries, read a few frames late so the
// processor never waits for it. Needs a current context; owned.
#include <epoxy/gl.h>

#include <array>
#include <optional>

namespace Desktop {

class GpuTimer {
  public:
    GpuTimer();
    ~GpuTimer();
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    // Brackets the commands of one frame.
    void Begin();
    void End();
    // The milliseconds of the latest finished frame not read yet; none while none has finished.
    std::optional<double> Read();
    // Ticks per second of the timer (nanoseconds).
    static constexpr unsigned long long kFrequency = 1000000000ull;

  private:
    static constexpr size_t kDepth = 4;
    std::array<GLuint, 2 * kDepth> queries_{};  // a frame's start and end timestamps
    size_t next_ = 0;                           // the query the next Begin uses
    size_t pending_ = 0;  // queries ended and not read, oldest at next_ - pending_
};

}  // namespace Desktop
