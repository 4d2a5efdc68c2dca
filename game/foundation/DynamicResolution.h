#pragma once
// Keeps the graphics processor within the frame time of a target frame rate by scaling the render
// buffers between 50 % and 100 % in both axes: cuts at once when a frame ran over budget or the
// processor's time grew faster than the headroom left, and raises in small steps after a long
// run of frames with headroom. The scale state is one per world, shared by every instance and
// kept across scene loads. Without frame timers (no graphics processor) the control stays off.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/FrameTiming.h"

namespace Engine {
class ScalableBufferManager;
class World;
}  // namespace Engine

// The shared scale state of one world.
struct DynamicResolutionState {
    explicit DynamicResolutionState(Engine::World&) {}
    float CurrentScaleFactor = 1.0f;  // 0: the smallest buffers, 1: full size
    bool CanUpdate = false;           // set once a component has started; never cleared
    bool SystemEnabled = true;        // the control runs only while set
    bool PlatformSupported = true;    // cleared when the device reports no frame timers
};

class DynamicResolution : public Engine::Component {
  public:
    DynamicResolution() { SetUpdates(Engine::Updates::Update); }
    static constexpr uint32_t ScaleRaiseCounterLimit = 360;
    static constexpr uint32_t ScaleRaiseCounterSmallIncrement = 3;
    static constexpr uint32_t ScaleRaiseCounterBigIncrement = 10;
    static constexpr double HeadroomThreshold = 0.06;
    static constexpr double DeltaThreshold = 0.035;
    static constexpr float ScaleIncreaseBasis = 0.035f;
    static constexpr float ScaleIncreaseSmallFactor = 0.25f;
    static constexpr float ScaleIncreaseBigFactor = 1.0f;
    static constexpr float ScaleHeadroomClampMin = 0.1f;
    static constexpr float ScaleHeadroomClampMax = 0.5f;
    static constexpr uint32_t NumFrameTimings = 1;
    static constexpr float MinScaleFactor = 0.5f;
    static constexpr float MaxScaleFactor = 1.0f;

    // Switches the control on again, on a device with frame timers (the current world's state).
    static void Enable();
    // Switches the control off and restores full size, on a device with frame timers.
    static void Disable();
    static bool IsSupportedOnPlatform();
    static bool IsEnabled();
    // The current world's shared state.
    static DynamicResolutionState& State(Engine::World& world);

    double GetTargetFramerate() const { return desiredFrameRate; }
    // A new target in frames per second (above 0); resets the scale to full size. A target of 0
    // or less, or no number, switches this instance's control off with one log line.
    void SetTargetFramerate(double target);

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;
    // One control step.
    void Update() override;
    void OnDestroy() override;

  private:
    void UseTarget(double target);
    void ReadFrameStatistics();
    void ApplyScale();
    void ResetScale();

    double desiredFrameRate = 60.0;
    double _desiredFrameTime = 1000.0 / 60.0;  // milliseconds
    bool targetValid_ = true;
    bool reportedBadRecord_ = false;
    uint32_t FrameCount = 0;
    std::array<Engine::FrameTiming, NumFrameTimings> FrameTimings{};
    double GPUFrameTime = 0;
    double CPUFrameTime = 0;
    double GPUTimeDelta = 0;
    uint32_t ScaleRaiseCounter = 0;
    // Looked up once: the step must not search the world's services every frame.
    DynamicResolutionState* state_ = nullptr;
    Engine::FrameTimingManager* timing_ = nullptr;
    Engine::ScalableBufferManager* buffers_ = nullptr;
};
