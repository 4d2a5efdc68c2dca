#pragma once
// The engine on the desktop: one world in a window. Each frame takes the window's events (the
// pointer as fingers, focus as pause, closing as quit), steps the world by the real time passed
// (clamped), draws the 3D pass into a buffer scaled by the world's scalable buffers and the canvas
// over it, presents, and feeds the frame's processor and graphics times to the frame timings.
// A window larger than the GL limits is drawn at the largest size they allow, scaled into it; a
// hidden or minimised one draws nothing and waits for events between steps.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "desktop/DesktopPlatform.h"
#include "desktop/GpuTimer.h"
#include "desktop/PointerInput.h"
#include "desktop/RenderTarget.h"
#include "desktop/SceneRenderer.h"
#include "desktop/Screenshot.h"
#include "desktop/SessionEnd.h"
#include "desktop/Window.h"

namespace Engine {
class World;
struct FrameTiming;
}  // namespace Engine

namespace Desktop {

class CanvasRenderer;

struct HostSettings {
    WindowSettings window;
    // Every frame steps 1/60 s, not the time that passed (screenshots, tests), but while a
    // request is on the wire, so the engine's time limits still mean real seconds.
    bool fixedStep = false;
    // The largest framebuffer drawn into, below the GL limits (tests); 0 x 0: the GL limits.
    glm::ivec2 drawLimit{0, 0};
};

class Host {
  public:
    // The longest step a frame takes, however long it really took (a stall, a debugger).
    static constexpr float kMaxStep = 1.0f / 3.0f;
    // While the window cannot be seen, the longest a frame waits for an event (milliseconds).
    static constexpr int kHiddenWaitMs = 100;

    // Why the frames ended.
    enum class End {
        None,         // still running
        Closed,       // the player closed the window
        GameQuit,     // the game quit itself
        Signal,       // a signal asked the process to end (see endSignal())
        DisplayLost,  // the desktop ended the session (SDL's quit with no window closed)
    };

    // Opens the window on `world` (which must outlive the host); throws std::runtime_error when
    // no window or OpenGL 3.3 context can be had.
    Host(Engine::World& world, const HostSettings& settings);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Runs one frame; false once the frames ended (see end()): the world's quit handlers have run
    // then.
    bool Frame();
    End end() const { return end_; }
    // The signal that ended the frames, when end() is Signal.
    int endSignal() const { return endSignal_; }
    // Reads the next frame's pixels back before it is presented (see capture()).
    void CaptureNextFrame() { captureNext_ = true; }
    // The pixels of the last captured frame.
    const Pixels& capture() const { return capture_; }
    // Where the platform's screen lands in the window's framebuffer.
    Viewport viewport() const { return window_.viewport(); }
    Window& window() { return window_; }
    // The 3D pass's buffer size in the last frame, pixels (the viewport scaled by the world's
    // scalable buffers).
    glm::ivec2 sceneBufferSize() const { return sceneSize_; }
    // The 3D pass (its draw calls and own work of the last frame).
    const SceneRenderer& scene() const { return *scene_; }
    // Draw calls of the last frame's 3D pass and canvas.
    int drawCalls() const { return drawCalls_; }
    // Frames drawn and presented so far (a hidden window's frames are not).
    long framesDrawn() const { return framesDrawn_; }
    // Tests rewrite a frame's measured timings here before they are submitted.
    std::function<void(Engine::FrameTiming&)> timingFilter;

  private:
    float NextStep();
    End TakeEvents();
    bool Hidden() const;
    void Draw();
    // Where the 3D pass and the canvas draw: the window's viewport, or the largest one the GL
    // limits allow in the offscreen buffer `limited_` when the window's is larger.
    Viewport DrawnViewport(const Viewport& window) const;
    void SubmitTimings(double cpuMs, uint64_t presented, uint64_t complete);

    Engine::World& world_;
    HostSettings settings_;
    Window window_;
    SessionEnd session_;
    PointerInput pointer_;
    DesktopPlatform platform_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<CanvasRenderer> canvas_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<RenderTarget> limited_;
    std::unique_ptr<GpuTimer> gpuTimer_;
    uint64_t lastFrame_ = 0;
    bool captureNext_ = false;
    Pixels capture_;
    int drawCalls_ = 0;
    long framesDrawn_ = 0;
    End end_ = End::None;
    int endSignal_ = 0;
    glm::ivec2 drawLimit_{0, 0};  // the largest framebuffer drawn into (the GL limits)
    bool paused_ = false;
    glm::ivec2 sceneSize_{0, 0};
    long framesTimed_ = 0;
};

}  // namespace Desktop
