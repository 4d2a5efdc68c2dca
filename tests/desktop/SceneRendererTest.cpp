// The 3D pass as a player sees it, read back from the window: each built-in primitive shows its
// lit outside at its place, a blended surface shows what lies behind it, copies of one shape in
// different materials share a draw and keep their colours, and particles show while they live.
// Each shipped stage draws its diorama once, through its main camera, and its effects over it.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "SmallWindow.h"
#include "desktop/Host.h"
#include "desktop/Letterbox.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"

namespace {

struct Case {
    const char* mesh;
    glm::vec3 size;
    bool fromAbove;  // the plane faces up
};

// The last captured frame's pixel at a world point seen by the main camera.
glm::u8vec4 PixelAt(Engine::World& world, Desktop::Host& host, const glm::vec3& point) {
    const glm::vec3 s = Engine::Camera::Main(world)->WorldToScreenPoint(point);
    const glm::vec2 at = Desktop::ScreenToFramebuffer({s.x, s.y}, host.viewport(), {1080, 1920});
    return host.capture().At(static_cast<int>(at.x), static_cast<int>(at.y));
}

glm::u8vec4 CentrePixel(Desktop::Host& host) {
    host.CaptureNextFrame();
    EXPECT_TRUE(host.Frame());
    const glm::vec2 at = Desktop::ScreenToFramebuffer({540, 960}, host.viewport(), {1080, 1920});
    return host.capture().At(static_cast<int>(at.x), static_cast<int>(at.y));
}

Engine::Camera* FrontCamera(Engine::World& world) {
    auto* camera = world.CreateObject("camera")->AddComponent<Engine::Camera>();
    camera->isMain = true;
    camera->orthographic = true;
    camera->orthographicSize = 4;
    camera->transform().SetPosition({0, 0, -10});
    return camera;
}

Engine::MeshRenderer* Box(Engine::World& world, float z, const std::string& material) {
    auto* box = world.CreateObject("box")->AddComponent<Engine::MeshRenderer>();
    box->localBounds.size = {2, 2, 0.5f};
    box->materials = {material};
    box->transform().SetPosition({0, 0, z});
    return box;
}

TEST(SceneRenderer, EveryPrimitiveShowsItsLitOutsideAtItsCentre) {
    for (const Case& c : {Case{"cube", {2, 2, 2}, false}, Case{"sphere", {2, 2, 2}, false},
                          Case{"cylinder", {2, 2, 2}, false}, Case{"cone", {2, 2, 2}, false},
                          Case{"capsule", {1, 3, 1}, false}, Case{"torus", {3, 1, 3}, false},
                          Case{"plane", {3, 0, 3}, true}}) {
        Engine::World world;
        Desktop::Host host(world, SmallWindow());
        auto* camera = world.CreateObject("camera")->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 4;
        camera->transform().SetPosition(c.fromAbove ? glm::vec3(0, 10, 0) : glm::vec3(0, 0, -10));
        if (c.fromAbove)
            camera->transform().SetRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
        auto* shape = world.CreateObject(c.mesh)->AddComponent<Engine::MeshRenderer>();
        shape->mesh = c.mesh;
        shape->localBounds.size = c.size;
        host.CaptureNextFrame();
        ASSERT_TRUE(host.Frame());
        const glm::vec2 at =
            Desktop::ScreenToFramebuffer({540, 960}, host.viewport(), {1080, 1920});
        const glm::u8vec4 pixel = host.capture().At(static_cast<int>(at.x), static_cast<int>(at.y));
        // Lit from the front, the default grey is near 170; its inside, in shadow, near 90; the
        // background is a blue grey.
        EXPECT_GT(pixel.r, 140) << c.mesh << " shows no lit outside: " << int(pixel.r) << ","
                                << int(pixel.g) << "," << int(pixel.b);
        EXPECT_NEAR(pixel.r, pixel.b, 4) << c.mesh << " is not drawn at its centre";
    }
}

TEST(SceneRenderer, ABlendedSurfaceShowsTheOpaqueOneBehindIt) {
    // Created in front first, so only the pass order, not the creation order, puts glass last.
    for (bool glassFirst : {true, false}) {
        Engine::World world;
        Desktop::Host host(world, SmallWindow());
        auto* camera = world.CreateObject("camera")->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->transform().SetPosition({0, 0, -10});
        if (glassFirst) Box(world, -1, "test/WindowTestGlass");
        Box(world, 1, "test/WindowTestBlack");
        if (!glassFirst) Box(world, -1, "test/WindowTestGlass");
        const glm::u8vec4 c = CentrePixel(host);
        // Half red over black: the blue-grey background must not show through.
        EXPECT_NEAR(c.r, 128, 12) << "glass first " << glassFirst;
        EXPECT_LT(c.g, 20) << "the glass hid what is behind it (glass first " << glassFirst << ")";
        EXPECT_LT(c.b, 20) << "glass first " << glassFirst;
    }
}

TEST(SceneRenderer, CopiesOfOneShapeShareADrawAndKeepTheirOwnColours) {
    Engine::World world;
    Desktop::Host host(world, SmallWindow());
    FrontCamera(world);
    // Cubes in three materials, two of them blended one behind the other, and a sphere.
    const std::vector<std::pair<glm::vec3, std::string>> cubes = {
        {{-2, 2, 0}, "test/WindowTestRed"},    {{2, 2, 0}, "test/WindowTestBlack"},
        {{-2, -2, 0}, "test/WindowTestBlack"}, {{2, -2, 0}, "test/WindowTestRed"},
        {{0, 0, 0}, "test/WindowTestGlass"},   {{0, 0, 1}, "test/WindowTestGlass"}};
    for (const auto& [at, material] : cubes) {
        Engine::MeshRenderer* box = Box(world, at.z, material);
        box->localBounds.size = {1, 1, 0.5f};
        box->transform().SetPosition(at);
    }
    auto* ball = world.CreateObject("ball")->AddComponent<Engine::MeshRenderer>();
    ball->mesh = "sphere";
    ball->transform().SetPosition({0, 3, 0});
    host.CaptureNextFrame();
    ASSERT_TRUE(host.Frame());
    // The opaque cubes, the sphere, the two panes of glass in one run.
    EXPECT_EQ(host.scene().drawCalls(), 3);
    for (const auto& [at, material] : cubes) {
        if (material == "test/WindowTestGlass") continue;
        const glm::u8vec4 c = PixelAt(world, host, at);
        const bool red = material == "test/WindowTestRed";
        EXPECT_NEAR(c.r, red ? 230 : 0, 8) << at.x << "," << at.y;
        EXPECT_LT(c.b, 40) << at.x << "," << at.y;
    }
    // Two half-red panes over the background.
    const glm::u8vec4 glass = PixelAt(world, host, {0, 0, 0});
    EXPECT_GT(glass.r, 200);
    EXPECT_LT(glass.g, 120);
}

TEST(SceneRenderer, ToriOfTwoProportionsShareADrawAndKeepTheirTubes) {
    Engine::World world;
    Desktop::Host host(world, SmallWindow());
    Engine::Camera* camera = FrontCamera(world);
    camera->transform().SetPosition({0, 10, 0});  // from above: the rings lie flat
    camera->transform().SetRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
    struct Ring {
        float z, tube;  // tube: its thickness, the ring 2 across
    };
    const Ring rings[2] = {{2, 0.8f}, {-2, 0.2f}};
    for (const Ring& r : rings) {
        auto* torus = world.CreateObject("ring")->AddComponent<Engine::MeshRenderer>();
        torus->mesh = "torus";
        torus->localBounds.size = {2, r.tube, 2};
        torus->transform().SetPosition({0, 0, r.z});
    }
    host.CaptureNextFrame();
    ASSERT_TRUE(host.Frame());
    EXPECT_EQ(host.scene().drawCalls(), 1);
    auto shows = [&](glm::vec3 at) {
        const glm::u8vec4 c = PixelAt(world, host, at);
        return std::abs(int(c.r) - int(c.b)) < 6;  // grey, not the blue-grey background
    };
    for (const Ring& r : rings) {
        SCOPED_TRACE(r.tube);
        EXPECT_TRUE(shows({0.95f, 0, r.z}));  // near the rim: every tube
        EXPECT_FALSE(shows({0, 0, r.z}));     // the hole
        // Inside the rim by more than the thin tube, less than the thick one.
        EXPECT_EQ(shows({0.7f, 0, r.z}), r.tube > 0.5f);
    }
}

TEST(SceneRenderer, ParticlesShowWhileTheyLive) {
    Engine::World world;
    Desktop::Host host(world, SmallWindow());
    FrontCamera(world);
    Engine::GameObject* o = world.CreateObject("puff");
    o->SetActive(false);
    auto* puff = o->AddComponent<Engine::ParticleSystem>();
    puff->burstCount = 12;
    puff->startSpeed = 0;
    puff->startSize = 1;
    puff->startLifetime = 0.5f;
    puff->startColor = {0.1f, 0.9f, 0.2f, 1};
    o->SetActive(true);  // plays on awake
    const glm::u8vec4 alive = CentrePixel(host);
    EXPECT_GT(alive.g, 180);
    EXPECT_LT(alive.r, 80);
    for (int i = 0; i < 40; ++i) host.Frame();
    const glm::u8vec4 gone = CentrePixel(host);
    EXPECT_NEAR(gone.r, gone.b, 40) << "a dead particle still shows";
}

TEST(SceneRenderer, EachStageDrawsItsDioramaOnceAndItsEffectsOverIt) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        Engine::World world;
        world.log().sink = [](const Engine::LogLine&) {};  // a stage alone misses its game
        Engine::Scene* stage = world.scenes().LoadScene("Stage" + std::to_string(n));
        ASSERT_TRUE(stage);
        Engine::GameObject* clear = nullptr;
        for (Engine::GameObject* root : stage->GetRootGameObjects())
            if (root->name() == "ClearEffect") clear = root;
        ASSERT_TRUE(clear);
        // The win's effect, then a pair's.
        for (bool win : {true, false}) {
            if (win) {
                clear->SetActive(true);
            } else {
                clear->SetActive(false);
                Engine::Instantiate(world, *world.resources().LoadTemplate("templates/StarEffect"))
                    ->GetComponent<Engine::ParticleSystem>()
                    ->Play();
            }
            world.StepFrames(1, 0.1f);
            const Engine::RenderFrame& f = Engine::RenderList::Of(world).Build();
            ASSERT_EQ(f.views.size(), 2u);
            const Engine::RenderView& main = f.views[0];
            const Engine::RenderView& effects = f.views[1];
            EXPECT_EQ(main.opaque.size() + main.blended.size(), f.items.size());
            EXPECT_TRUE(main.particles.empty());
            EXPECT_TRUE(effects.opaque.empty() && effects.blended.empty());
            EXPECT_FALSE(effects.particles.empty()) << win;
        }
    }
}

}  // namespace
