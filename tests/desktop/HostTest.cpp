// The window host around a small world of its own: the window's events reach the application
// handlers, and the frame times it measures drive dynamic resolution.
#include <gtest/gtest.h>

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
        EXPECT_EQ(Recorder::Filter("r:"),
                  (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Pause(true)",
                                            "r:Pause(false)", "r:OnApplicationQuit", "r:OnDisable",
                                            "r:OnDestroy"}));
    }
    Engine::World reopened({.persistentDataPath = data.path()});
    EXPECT_EQ(reopened.prefs().GetInt("savedAtQuit"), 7) << "the quit handlers' write was lost";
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
