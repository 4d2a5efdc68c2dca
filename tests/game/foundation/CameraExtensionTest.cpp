#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/foundation/CameraExtension.h"

namespace {

// A square screen and an orthographic camera at the origin looking along +z: world x and y in
// [-1, 1] cover the viewport exactly.
struct CameraExtensionTest : ::testing::Test {
    Engine::World world;
    Engine::Camera* cam = nullptr;

    void SetUp() override {
        world.platform().screenWidth = 1000;
        world.platform().screenHeight = 1000;
        cam = world.CreateObject("Camera")->AddComponent<Engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 1.0f;
    }
};

TEST_F(CameraExtensionTest, EdgesAndMarginsAreStrict) {
    struct Case {
        glm::vec3 point;
        glm::vec2 margin;
        bool visible;
    } cases[] = {
        {{0, 0, 5}, {0, 0}, true},
        {{-1, 0, 5}, {0, 0}, false},  // viewport x = 0
        {{1, 0, 5}, {0, 0}, false},   // viewport x = 1
        {{0, 1, 5}, {0, 0}, false},   // viewport y = 1
        {{0.99f, -0.99f, 5}, {0, 0}, true},
        {{0.5f, 0, 5}, {0.25f, 0}, false},  // viewport x = 0.75, the margin's edge
        {{0.4f, 0, 5}, {0.25f, 0}, true},
        {{0, 0, -5}, {0, 0}, true},  // depth is not tested
    };
    for (const auto& k : cases)
        EXPECT_EQ(CameraExtension::IsPointVisible(*cam, k.point, k.margin), k.visible)
            << k.point.x << "," << k.point.y << "," << k.point.z << " margin " << k.margin.x;
}

}  // namespace
