// Each built-in primitive shows its outward faces, lit, at its place: a face turned the wrong
// way would be culled and show the shape's dark inside, or nothing.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "desktop/Host.h"
#include "desktop/Letterbox.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace {

struct Case {
    const char* mesh;
    glm::vec3 size;
    bool fromAbove;  // the plane faces up
};

TEST(PrimitiveDraw, EveryPrimitiveShowsItsLitOutsideAtItsCentre) {
    for (const Case& c : {Case{"cube", {2, 2, 2}, false}, Case{"sphere", {2, 2, 2}, false},
                          Case{"cylinder", {2, 2, 2}, false}, Case{"cone", {2, 2, 2}, false},
                          Case{"capsule", {1, 3, 1}, false}, Case{"torus", {3, 1, 3}, false},
                          Case{"plane", {3, 0, 3}, true}}) {
        Engine::World world;
        Desktop::HostSettings settings;
        settings.window.size = {270, 480};
        settings.window.vsync = false;
        settings.fixedStep = true;
        Desktop::Host host(world, settings);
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

}  // namespace
