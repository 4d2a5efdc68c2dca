/*
 * Runs the game in a window, one Frame call at a time: events are taken, the world steps, the
 * picture is drawn and swapped, and the timings are submitted. Draw renders the 3D scene at the
 * dynamic resolution and the canvas over it at the viewport's own, through an extra target when
 * the window exceeds what may be drawn. Once a reason to end is recorded in end_, Frame does
 * nothing more and returns false.
 */
#include "desktop/Host.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "desktop/canvas/CanvasRenderer.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/render/FrameTiming.h"
#include "engine/render/ScalableBufferManager.h"

namespace Desktop {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// The first frames' times are the driver's start-up (Mesa compiles the shaders at the first draw,
// and its first timer reading is not a time at all): not submitted.
constexpr long kWarmUpFrames = 5;

glm::ivec2 ScreenOf(Engine::World& world) {
    return {world.platform().screenWidth, world.platform().screenHeight};
}

double Milliseconds(uint64_t ticks) {
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

Host::Host(Engine::World& world, const HostSettings& settings)
    : world_(world),
      settings_(settings),
      window_(ScreenOf(world), settings.window),
      session_([this] {
          if (!world_.quitting()) world_.Quit();
      }),
      pointer_(world),
      platform_(world),
      scene_(std::make_unique<SceneRenderer>(world)),
      canvas_(std::make_unique<CanvasRenderer>(world)),
      target_(std::make_unique<RenderTarget>()),
      limited_(std::make_unique<RenderTarget>()),
      gpuTimer_(std::make_unique<GpuTimer>()) {
    GLint viewport[2] = {0, 0}, renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    // The smallest of the driver's limits on each axis, and at least 1, since DrawnViewport clamps
    // to it and divides the window by it.
    drawLimit_ = glm::max(glm::ivec2(1),
                          glm::min(glm::ivec2(viewport[0], viewport[1]), glm::ivec2(renderbuffer)));
    // Larger, a window only costs memory: what is drawn is scaled up to it. (Near 32767 x 32767
    // Mesa cannot even present one.)
    SDL_SetWindowMaximumSize(window_.sdl(), drawLimit_.x, drawLimit_.y);
    // Applied after the window's maximum size is set, so this setting lowers the drawn size
    // without restricting the window. It can only tighten the driver's limit; zero or less on
    // either axis leaves it alone.
    if (settings.drawLimit.x > 0 && settings.drawLimit.y > 0)
        drawLimit_ = glm::min(drawLimit_, settings.drawLimit);
    Engine::FrameTimingManager::Of(world_).SetTimerFrequencies(SDL_GetPerformanceFrequency(),
                                                               GpuTimer::kFrequency);
    lastFrame_ = SDL_GetPerformanceCounter();
}

Host::~Host() {
    // GL objects go while the context is current, before the window closes.
    canvas_.reset();
    scene_.reset();
    target_.reset();
    limited_.reset();
    gpuTimer_.reset();
}

// Empties the whole queue before deciding, so a close and a quit that arrive together are seen as
// one end. A close outranks a quit, and a quit outranks a pending signal.
Host::End Host::TakeEvents() {
    SDL_Event e;
    bool closed = false, quit = false;
    while (SDL_PollEvent(&e)) {
        // Events the pointer takes go no further.
        if (pointer_.Handle(e, window_, ScreenOf(world_))) continue;
        if (e.type == SDL_QUIT) quit = true;
        if (e.type != SDL_WINDOWEVENT) continue;
        switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closed = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Pointers held down are cancelled before the pause, as their release may go to
                // another window.
                pointer_.CancelAll();
                // paused_ keeps the calls paired: a second loss of focus does not pause again.
                if (!paused_) world_.Pause(true);
                paused_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                // The window's first focus is no resume: nothing was paused.
                if (paused_) world_.Pause(false);
                paused_ = false;
                break;
            default:
                break;
        }
    }
    // Closing the last window brings SDL's quit too; alone, it means the session went.
    if (closed) return End::Closed;
    if (quit) return End::DisplayLost;
    if (const int signal = SessionEnd::PendingSignal()) {
        endSignal_ = signal;
        return End::Signal;
    }
    return End::None;
}

bool Host::Hidden() const {
    return (SDL_GetWindowFlags(window_.sdl()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

// Gives the seconds the world advances. With a fixed step it is 1/60 however long the frame took,
// unless HTTP requests are pending: then real time counts, capped at 1/60, so quick frames do not
// run the game's clock ahead of the network. Without a fixed step it is real time up to kMaxStep,
// so a long stall does not become one huge step.
float Host::NextStep() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const auto passed = static_cast<float>(Milliseconds(now - lastFrame_) / 1000.0);
    // Updated on the fixed path too, so that a switch to real time measures one frame and not all
    // those before it.
    lastFrame_ = now;
    if (settings_.fixedStep && world_.http().pending() == 0) return kFrame;
    return std::clamp(passed, 0.0f, settings_.fixedStep ? kFrame : kMaxStep);
}

bool Host::Frame() {
    if (end_ != End::None) return false;
    const uint64_t start = SDL_GetPerformanceCounter();
    // Nothing drawn can be seen: the frame waits for an event, the game's clock still moving.
    const bool hidden = Hidden();
    // With a null event SDL only waits and leaves the event queued for TakeEvents below.
    if (hidden) SDL_WaitEventTimeout(nullptr, kHiddenWaitMs);
    if (const End end = TakeEvents(); end != End::None) {
        end_ = end;
        world_.Quit();
        return false;
    }
    pointer_.Flush();
    world_.Step(NextStep());
    platform_.AfterFrame();
    if (world_.quitting()) {
        end_ = End::GameQuit;
        return false;
    }
    // Uses the state from before the wait, so a window shown during it is first drawn by the next
    // call.
    if (hidden) return true;
    Draw();
    // Taken before the swap, so waiting for the display does not count as the frame's work.
    const double cpuMs = Milliseconds(SDL_GetPerformanceCounter() - start);
    const uint64_t presented = SDL_GetPerformanceCounter();
    window_.Swap();
    SubmitTimings(cpuMs, presented, SDL_GetPerformanceCounter());
    if (!settings_.fixedStep) {
        // Without vsync (a virtual display) frames keep to the target rate by waiting.
        const int rate =
            world_.platform().targetFrameRate > 0 ? world_.platform().targetFrameRate : 60;
        // At 60 frames a second with 10 ms spent, 6.7 ms are left and the delay is 6: the cast
        // rounds down, and a remainder of 1 ms or less is not waited for.
        const double left = 1000.0 / rate - Milliseconds(SDL_GetPerformanceCounter() - start);
        if (left > 1.0) SDL_Delay(static_cast<Uint32>(left));
    }
    return true;
}

// The window's viewport when it fits the limit, else one of the same shape shrunk to fit, at the
// origin of an offscreen target. A 2000 x 1000 viewport under a 1000 x 1000 limit gives a scale of
// 0.5 and 1000 x 500. The clamp keeps a very thin window at one pixel or more.
Viewport Host::DrawnViewport(const Viewport& window) const {
    if (window.width <= drawLimit_.x && window.height <= drawLimit_.y) return window;
    const double scale = std::min(static_cast<double>(drawLimit_.x) / window.width,
                                  static_cast<double>(drawLimit_.y) / window.height);
    return {0, 0, std::clamp(static_cast<int>(window.width * scale), 1, drawLimit_.x),
            std::clamp(static_cast<int>(window.height * scale), 1, drawLimit_.y)};
}

void Host::Draw() {
    const Viewport window = window_.viewport();
    const Viewport vp = DrawnViewport(window);
    const bool limited = vp.width != window.width || vp.height != window.height;
    const Engine::ScalableBufferManager& buffers = Engine::ScalableBufferManager::Of(world_);
    // Scale factors of 0.7 turn 1080 x 1920 into 756 x 1344; neither side falls below 1, so the
    // target is never empty.
    const glm::ivec2 scaled(
        std::max(1, static_cast<int>(
                        std::lround(static_cast<float>(vp.width) * buffers.widthScaleFactor()))),
        std::max(1, static_cast<int>(
                        std::lround(static_cast<float>(vp.height) * buffers.heightScaleFactor()))));
    gpuTimer_->Begin();
    const glm::ivec2 fb = window_.framebufferSize();
    const bool bars = window.x > 0 || window.y > 0 || window.width < fb.x || window.height < fb.y;
    const bool direct = scaled == glm::ivec2(vp.width, vp.height);
    // Drawn before the destination is bound and cleared below, because binding target_ would
    // replace that binding.
    if (!direct) {
        target_->Bind(scaled);
        scene_->Draw({0, 0, scaled.x, scaled.y});
    }
    // Binds the window's framebuffer even when there are no bars to clear: the direct scene draw
    // relies on that binding.
    auto clearBars = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!bars) return;
        glViewport(0, 0, fb.x, fb.y);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    if (limited)
        limited_->Bind({vp.width, vp.height});
    else
        clearBars();
    // At full size the 3D pass draws straight into the window: a copy of the whole screen is a
    // cost the software rasteriser feels.
    if (direct)
        scene_->Draw(vp);
    else
        target_->BlitTo(vp, limited ? limited_.get() : nullptr);
    sceneSize_ = scaled;
    // The scene may have been drawn at the scaled size; the canvas needs the full viewport, so its
    // text and images keep their sharpness.
    glViewport(vp.x, vp.y, vp.width, vp.height);
    canvas_->Draw(vp);
    // Only now does the finished picture, canvas included, go to the window, stretched from the
    // limited size to the window's viewport.
    if (limited) {
        clearBars();
        limited_->BlitTo(window);
    }
    gpuTimer_->End();
    drawCalls_ = scene_->drawCalls() + canvas_->drawCalls();
    ++framesDrawn_;
    if (captureNext_) {
        // Read before Frame swaps, as the back buffer's contents are undefined afterwards. The
        // capture covers the whole framebuffer, bars included.
        glReadBuffer(GL_BACK);
        capture_ = ReadFramebuffer(fb.x, fb.y);
        captureNext_ = false;
    }
}

void Host::SubmitTimings(double cpuMs, uint64_t presented, uint64_t complete) {
    const std::optional<double> gpuMs = gpuTimer_->Read();
    // The count moves on only when a reading has arrived, so warm-up is measured in readings and
    // not in frames drawn. The GPU time may belong to an earlier frame than the CPU time it is
    // submitted with.
    if (!gpuMs || ++framesTimed_ <= kWarmUpFrames) return;
    Engine::FrameTiming t;
    t.cpuFrameTime = cpuMs;
    t.gpuFrameTime = *gpuMs;
    t.cpuTimePresentCalled = presented;
    t.cpuTimeFrameComplete = complete;
    if (timingFilter) timingFilter(t);
    Engine::FrameTimingManager::Of(world_).Submit(t);
}

}  // namespace Desktop
