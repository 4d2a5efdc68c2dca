#include "app/window/WindowRun.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/launch/LaunchSettings.h"
#include "sdk/common/Services.h"

std::unique_ptr<WindowRun> WindowRun::Open(const WindowRunOptions& options) {
    std::optional<RunStart> run = OpenRun(options.game);
    if (!run) return nullptr;
    try {
        std::unique_ptr<WindowRun> w(new WindowRun(options, std::move(*run)));
        if (!w->world().scenes().LoadScene("Launch")) {
            std::fprintf(stderr, "the launch scene did not load\n");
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
    UseServer(run_);
    // In a window the stand-in's formats are widgets, drawn and touched with the rest.
    run_.sdk->ScriptAdMediation(run_.ads).ShowOnScreen(world);
    launch_ = PointLaunch(world, *run_.sdk, options_.game.launchUrl, run_.trackingRoot);
    host_ = std::make_unique<Desktop::Host>(world, options_.host);
    audio_ = std::make_unique<Desktop::AudioPlayer>(world);
}

WindowRun::~WindowRun() {
    audio_.reset();
    host_.reset();  // the window and its GL objects before the world they draw
    launch_.reset();
}

void WindowRun::NoteInteractive() {
    if (firstInteractiveMs_ || !StageInteractive(world())) return;
    firstInteractiveMs_ = MillisecondsSince(options_.game.processStart);
    std::printf("%s\n", FirstInteractiveLine(*firstInteractiveMs_).c_str());
    std::fflush(stdout);
}

bool WindowRun::Frame() {
    if (!host_->Frame()) return false;
    NoteInteractive();
    return true;
}

static void SayOnStderr(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

int RunWindow(const WindowRunOptions& options) {
    std::unique_ptr<WindowRun> run = WindowRun::Open(options);
    if (!run) return 2;
    for (long frame = 1; options.frames <= 0 || frame <= options.frames; ++frame) {
        const bool last = frame == options.frames;
        if (last && !options.screenshot.empty()) run->host().CaptureNextFrame();
        if (!run->Frame()) return ProgressKeptStatus(run->world(), SayOnStderr);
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
