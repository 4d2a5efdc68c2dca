#include "app/window/WindowRun.h"

#include <cstdio>
#include <stdexcept>

#include "desktop/SessionEnd.h"
#include "engine/core/World.h"
#include "engine/render/FrameTiming.h"
#include "engine/scene/Scene.h"
#include "game/launch/LaunchSettings.h"
#include "sdk/common/Services.h"

namespace {
constexpr const char* kToolScene = "IconPreview";
constexpr double kNominalFrameMs = 8.0;  // half a 60 Hz frame

// The icon preview tool's world: no data folder, no SDKs, the development build's log.
RunStart ToolRun() {
    RunStart run;
    run.world = std::make_unique<Engine::World>();
    run.world->platform().isDevelopmentBuild = true;
    return run;
}
}  // namespace

std::unique_ptr<WindowRun> WindowRun::Open(const WindowRunOptions& options) {
    std::optional<RunStart> run = options.game.iconPreview ? ToolRun() : OpenRun(options.game);
    if (!run) return nullptr;
    try {
        std::unique_ptr<WindowRun> w(new WindowRun(options, std::move(*run)));
        const char* scene = options.game.iconPreview ? kToolScene : "Launch";
        if (!w->world().scenes().LoadScene(scene)) {
            std::fprintf(stderr, "the %s scene did not load\n", scene);
            return nullptr;
        }
        return w;
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return nullptr;
    }
}

WindowRun::WindowRun(const WindowRunOptions& options, RunStart run)
    : options_(options), run_(std::move(run)) {
    Engine::World& world = *run_.world;
    ForwardLog(world, options_.game.verbose, [](const Engine::LogLine& l) {
        std::fprintf(stderr, "%s: %s\n", LevelWord(l.level), l.text.c_str());
    });
    if (run_.sdk) {
        UseServer(run_);
        // In a window the stand-in's formats are widgets, drawn and touched with the rest.
        run_.sdk->ScriptAdMediation(run_.ads).ShowOnScreen(world);
        launch_ = PointLaunch(world, *run_.sdk, options_.game.launchUrl, run_.trackingRoot);
    }
    host_ = std::make_unique<Desktop::Host>(world, options_.host);
    // A fixed-step run (a picture, a test) is the same every time: the machine's load must not
    // move dynamic resolution either, so its frames report a nominal time well within budget.
    if (options_.host.fixedStep)
        host_->timingFilter = [](Engine::FrameTiming& t) {
            t.cpuFrameTime = t.gpuFrameTime = kNominalFrameMs;
        };
    audio_ = std::make_unique<Desktop::AudioPlayer>(world);
}

WindowRun::~WindowRun() {
    audio_.reset();
    host_.reset();  // the window and its GL objects before the world they draw
    launch_.reset();
}

bool WindowRun::SceneFailed() const { return run_.world->scenes().failedLoads() > 0; }

void WindowRun::NoteInteractive() {
    if (firstInteractiveMs_) return;
    const Awaiting awaiting = AwaitingThePlayer(world());
    if (awaiting == Awaiting::Nothing) return;
    firstInteractiveMs_ = MillisecondsSince(options_.game.processStart);
    std::printf("%s\n", FirstInteractiveLine(awaiting, *firstInteractiveMs_).c_str());
    std::fflush(stdout);
}

bool WindowRun::Frame() {
    if (!host_->Frame()) return false;
    if (SceneFailed()) {
        world().Quit();
        return false;
    }
    NoteInteractive();
    return true;
}

static void SayOnStderr(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

int WindowRun::ExitStatus() const {
    if (SceneFailed()) return 1;
    switch (host_->end()) {
        case Desktop::Host::End::Signal:
            return Desktop::SessionEnd::ExitStatusFor(host_->endSignal());
        case Desktop::Host::End::DisplayLost:
            return 1;
        default:
            return 0;
    }
}

int RunWindow(const WindowRunOptions& options) {
    std::unique_ptr<WindowRun> run = WindowRun::Open(options);
    if (!run) return 2;
    for (long frame = 1; options.frames <= 0 || frame <= options.frames; ++frame) {
        const bool last = frame == options.frames;
        if (last && !options.screenshot.empty()) run->host().CaptureNextFrame();
        if (!run->Frame()) {
            // A progress that was not kept says so whatever ended the run.
            const int ended = run->ExitStatus();
            const int kept = ProgressKeptStatus(run->world(), SayOnStderr);
            return ended != 0 ? ended : kept;
        }
        if (last && !options.screenshot.empty()) {
            if (!Desktop::WritePng(options.screenshot, run->host().capture())) {
                std::fprintf(stderr, "cannot write %s\n", options.screenshot.c_str());
                return 1;
            }
            std::printf("wrote frame %d to %s\n", options.frames, options.screenshot.c_str());
        }
    }
    run->world().Quit();
    return ProgressKeptStatus(run->world(), SayOnStderr);
}
