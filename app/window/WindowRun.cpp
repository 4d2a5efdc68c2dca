#include "app/window/WindowRun.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "app/headless/LaunchBot.h"
#include "desktop/SessionEnd.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/launch/LaunchSettings.h"
#include "sdk/common/Services.h"

namespace {
constexpr const char* kToolScene = "IconPreview";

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
    const bool verbose = options_.game.verbose;
    world.log().sink = [this, verbose](const Engine::LogLine& l) {
        sceneFailed_ = sceneFailed_ || IsSceneLoadFailure(l);
        if (verbose || l.level != Engine::LogLevel::Info)
            std::fprintf(stderr, "%s: %s\n",
                         l.level == Engine::LogLevel::Error     ? "error"
                         : l.level == Engine::LogLevel::Warning ? "warning"
                                                                : "log",
                         l.text.c_str());
    };
    for (const Engine::LogLine& l : world.log().lines()) world.log().sink(l);
    if (run_.sdk) {
        UseServer(run_);
        run_.sdk->ScriptAdMediation(run_.ads);
        launch_ = LaunchBot::PointLaunch(world, *run_.sdk,
                                         {"", options_.game.launchUrl, run_.trackingRoot});
    }
    host_ = std::make_unique<Desktop::Host>(world, options_.host);
    audio_ = std::make_unique<Desktop::AudioPlayer>(world);
}

WindowRun::~WindowRun() {
    audio_.reset();
    host_.reset();  // the window and its GL objects before the world they draw
    launch_.reset();
}

void WindowRun::NoteInteractive() {
    if (firstInteractiveMs_) return;
    const std::string awaiting = AwaitingThePlayer(world());
    if (awaiting.empty()) return;
    firstInteractiveMs_ =
        static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - options_.game.processStart)
                              .count());
    std::printf("first interactive frame (%s), %ld ms of wall time after the process started\n",
                awaiting.c_str(), *firstInteractiveMs_);
    std::fflush(stdout);
}

bool WindowRun::Frame() {
    if (!host_->Frame()) return false;
    if (sceneFailed_) {
        world().Quit();
        return false;
    }
    NoteInteractive();
    return true;
}

int WindowRun::ExitStatus() const {
    if (sceneFailed_) return 1;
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
        if (!run->Frame()) return run->ExitStatus();
        if (last && !options.screenshot.empty()) {
            if (!Desktop::WritePng(options.screenshot, run->host().capture())) {
                std::fprintf(stderr, "cannot write %s\n", options.screenshot.c_str());
                return 1;
            }
            std::printf("wrote frame %d to %s\n", options.frames, options.screenshot.c_str());
        }
    }
    run->world().Quit();
    return 0;
}
