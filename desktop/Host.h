#pragma once
// The engine on the desktop: one world in a window. Each frame takes the window's events (the
// pointer as fingers, focus as pause, closing as quit), steps the world by the real time passed
// (clamped), draws the 3D pass into a buffer scaled by the world's scalable buffers and the canvas
// over it, presents, and feeds the frame's processor and graphics times to the frame timings.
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
};

class Host {
  public:
    // The longest step a frame takes, however long it really took (a stall, a debugger).
    static constexpr float kMaxStep = 1.0f / 3.0f;

    // Opens the window on `world` (which must outlive the host); throws std::runtime_error when
    // no window or OpenGL 3.3 context can be had.
    Host(Engine::World& world, const HostSettings& settings);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Runs one frame; false once the window was closed (the world's quit handlers have run then).
    bool Frame();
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
    // Tests rewrite a frame's measured timings here before they are submitted.
    std::function<void(Engine::FrameTiming&)> timingFilter;

  private:
    float NextStep();
    bool TakeEvents();
    void Draw();
    void SubmitTimings(double cpuMs, uint64_t presented, uint64_t complete);

    Engine::World& world_;
    HostSettings settings_;
    Window window_;
    PointerInput pointer_;
    DesktopPlatform platform_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<CanvasRenderer> canvas_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<GpuTimer> gpuTimer_;
    uint64_t lastFrame_ = 0;
    bool captureNext_ = false;
    Pixels capture_;
    int drawCalls_ = 0;
    bool closed_ = false;
    bool paused_ = false;
    glm::ivec2 sceneSize_{0, 0};
    long framesTimed_ = 0;
};

}  // namespace Desktop
