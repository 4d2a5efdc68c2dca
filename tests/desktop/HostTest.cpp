// The window host around a small world of its own: the window's events reach the application
// handlers, the ways a session ends run the quit handlers, and the frame times it measures drive
// dynamic resolution.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <utility>

#include "SmallWindow.h"
#include "desktop/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTiming.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScalableBufferManager.h"
#include "game/foundation/DynamicResolution.h"
#include "support/Recorder.h"
#include "support/TempFolder.h"

namespace {

using TestSupport::Recorder;

void Push(Uint8 windowEvent, Desktop::Host& host) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    e.window.windowID = SDL_GetWindowID(host.window().sdl());
    SDL_PushEvent(&e);
}

TEST(Host, FocusPausesAndClosingQuitsWithThePreferencesOnDisk) {
    TestSupport::TempFolder data;
    {
        Engine::World world({.persistentDataPath = data.path()});
        Desktop::Host host(world, SmallWindow());
        Recorder::Take();
        Recorder::Hooks hooks{
            {"OnApplicationQuit", [&](Recorder&) { world.prefs().SetInt("savedAtQuit", 7); }}};
        auto* recorder = world.CreateObject("r")->AddComponent<Recorder>("r", hooks);
        recorder->recordFrames = false;
        ASSERT_TRUE(host.Frame());
        Push(SDL_WINDOWEVENT_FOCUS_LOST, host);
        ASSERT_TRUE(host.Frame());
        Push(SDL_WINDOWEVENT_FOCUS_GAINED, host);
        ASSERT_TRUE(host.Frame());
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_FALSE(host.Frame());
        EXPECT_FALSE(host.Frame()) << "a closed window runs no more frames";
        EXPECT_EQ(host.end(), Desktop::Host::End::DisplayLost)
            << "SDL's quit with no window closed";
        EXPECT_EQ(Recorder::Filter("r:"),
                  (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Pause(true)",
                                            "r:Pause(false)", "r:OnApplicationQuit", "r:OnDisable",
                                            "r:OnDestroy"}));
    }
    Engine::World reopened({.persistentDataPath = data.path()});
    EXPECT_EQ(reopened.prefs().GetInt("savedAtQuit"), 7) << "the quit handlers' write was lost";
}

// The player closing the window, the desktop's quit alone and each signal that asks a process to
// end (SIGHUP: the terminal closed) all run the quit handlers, whose writes reach the disk.
TEST(Host, EveryEndOfTheSessionRunsTheQuitHandlers) {
    using End = Desktop::Host::End;
    struct Case {
        const char* name;
        std::function<void(Desktop::Host&)> end;
        End expected;
        int signal;
    };
    const auto raise = [](int signal) { return [signal](Desktop::Host&) { std::raise(signal); }; };
    for (const Case& c : {
             Case{"window closed",
                  [](Desktop::Host& host) {
                      Push(SDL_WINDOWEVENT_CLOSE, host);
                      SDL_Event quit{};
                      quit.type = SDL_QUIT;  // SDL adds it when the last window closes
                      SDL_PushEvent(&quit);
                  },
                  End::Closed, 0},
             Case{"SIGHUP", raise(SIGHUP), End::Signal, SIGHUP},
             Case{"SIGTERM", raise(SIGTERM), End::Signal, SIGTERM},
             Case{"SIGINT", raise(SIGINT), End::Signal, SIGINT},
         }) {
        SCOPED_TRACE(c.name);
        // A test run in the background inherits SIGINT ignored, which the host leaves so.
        struct sigaction byDefault {
        }, before{};
        byDefault.sa_handler = SIG_DFL;
        if (c.signal) sigaction(c.signal, &byDefault, &before);
        TestSupport::TempFolder data;
        {
            Engine::World world({.persistentDataPath = data.path()});
            Desktop::Host host(world, SmallWindow());
            Recorder::Hooks hooks{
                {"OnApplicationQuit", [&](Recorder&) { world.prefs().SetInt("savedAtQuit", 7); }}};
            world.CreateObject("r")->AddComponent<Recorder>("r", hooks)->recordFrames = false;
            ASSERT_TRUE(host.Frame());
            c.end(host);
            EXPECT_FALSE(host.Frame());
            EXPECT_EQ(host.end(), c.expected);
            EXPECT_EQ(host.endSignal(), c.signal);
        }
        if (c.signal) sigaction(c.signal, &before, nullptr);
        Engine::World reopened({.persistentDataPath = data.path()});
        EXPECT_EQ(reopened.prefs().GetInt("savedAtQuit"), 7) << "the quit handlers' write was lost";
    }
}

// Under nohup SIGHUP is ignored, and the window keeps it so: closing the terminal ends nothing.
TEST(Host, AnIgnoredSignalStaysIgnored) {
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &ignore, &before);
    {
        Engine::World world;
        Desktop::Host host(world, SmallWindow());
        std::raise(SIGHUP);
        EXPECT_TRUE(host.Frame());
        EXPECT_EQ(host.end(), Desktop::Host::End::None);
    }
    struct sigaction after {};
    sigaction(SIGHUP, &before, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN) << "the host did not give the ignored handler back";
}

// Hidden, the window draws nothing and waits for events between steps; the game goes on.
TEST(Host, AHiddenWindowStepsTheWorldWithoutDrawing) {
    Engine::World world;
    Desktop::Host host(world, SmallWindow());
    ASSERT_TRUE(host.Frame());
    ASSERT_EQ(host.framesDrawn(), 1);
    SDL_HideWindow(host.window().sdl());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(host.Frame());
    EXPECT_EQ(host.framesDrawn(), 1);
    EXPECT_EQ(world.frameCount(), 4);
    SDL_ShowWindow(host.window().sdl());
    ASSERT_TRUE(host.Frame());
    EXPECT_EQ(host.framesDrawn(), 2);
}

// A window larger than the GL limits is drawn at the limits and scaled into it: the same picture.
TEST(Host, AWindowPastTheDrawLimitShowsTheSamePictureScaled) {
    Desktop::HostSettings limited = SmallWindow();
    limited.drawLimit = {100, 400};  // the 270 x 480 window's screen is drawn at 100 x 178
    std::vector<glm::u8vec4> seen;
    for (const Desktop::HostSettings& settings : {SmallWindow(), limited}) {
        Engine::World world;
        Desktop::Host host(world, settings);
        auto* camera = world.CreateObject("camera")->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->transform().SetPosition({0, 0, -10});
        world.CreateObject("box")->AddComponent<Engine::MeshRenderer>();
        host.CaptureNextFrame();
        ASSERT_TRUE(host.Frame());
        EXPECT_LE(host.sceneBufferSize().x, settings.drawLimit.x > 0 ? 100 : 270);
        const Desktop::Viewport vp = host.viewport();
        for (const int share : {50, 5})  // the middle, then near the bottom-left corner
            seen.push_back(
                host.capture().At(vp.x + vp.width * share / 100, vp.y + vp.height * share / 100));
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NE(seen[0], seen[1]) << "the box and the background look alike";
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(seen[i][c], seen[i + 2][c], 8) << i << " " << c;
}

TEST(Host, ASlowFrameLowersTheResolutionOfThe3DPass) {
    Engine::World world;
    Desktop::Host host(world, SmallWindow());
    auto* camera = world.CreateObject("camera")->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->transform().SetPosition({0, 0, -10});
    world.CreateObject("box")->AddComponent<Engine::MeshRenderer>();
    world.CreateObject("control")->AddComponent<DynamicResolution>();
    const Engine::ScalableBufferManager& buffers = Engine::ScalableBufferManager::Of(world);
    // The rasteriser's own time depends on the machine's load: every frame takes 5 ms of the
    // 16.7 ms budget, but one slow frame twice over it.
    bool slow = false;
    host.timingFilter = [&](Engine::FrameTiming& t) {
        t.gpuFrameTime = std::exchange(slow, false) ? 33.4 : 5.0;
    };
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(host.Frame());
    ASSERT_TRUE(DynamicResolution::State(world).PlatformSupported)
        << "the window reports no frame timers";
    ASSERT_TRUE(DynamicResolution::State(world).SystemEnabled);
    ASSERT_EQ(buffers.widthScaleFactor(), 1.0f);
    const glm::ivec2 full = host.sceneBufferSize();

    slow = true;
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(host.Frame());
    EXPECT_LT(buffers.widthScaleFactor(), 0.75f);
    EXPECT_EQ(buffers.widthScaleFactor(), buffers.heightScaleFactor());
    EXPECT_LT(host.sceneBufferSize().x, full.x * 3 / 4) << "the 3D pass still draws at full size";
    EXPECT_LT(host.sceneBufferSize().y, full.y * 3 / 4);
}

}  // namespace
