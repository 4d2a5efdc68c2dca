/*
 * Tests the camera's conversions between world, screen and viewport points, its pixel rays, the
 * choice of the main camera and loading from scene data. Screen points count pixels from the
 * bottom left, viewport points run from 0 to 1, and both carry in z the distance along the
 * camera's forward axis. Most conversions run for a perspective and an orthographic camera alike.
 * The screen size comes from the world's platform, so tests that depend on it set it first.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "support/TestWorld.h"

namespace {

using Engine::Camera;

bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

struct CameraTest : TestSupport::TestWorld {
    // The quaternion takes w first, so the default {1, 0, 0, 0} is no rotation.
    Camera* MakeCamera(bool orthographic, glm::vec3 pos = {0, 0, 0}, glm::quat rot = {1, 0, 0, 0}) {
        Engine::GameObject* o = Make("Camera");
        o->transform().SetLocalPosition(pos);
        o->transform().SetLocalRotation(rot);
        auto* cam = o->AddComponent<Camera>();
        cam->orthographic = orthographic;
        return cam;
    }
};

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndDepthIsAlongForward) {
    world().platform().screenWidth = 1000;
    world().platform().screenHeight = 2000;
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho);
        // A point straight ahead lands mid-screen, at half of 1000 by 2000, and keeps its depth of
        // 7 in world units.
        EXPECT_TRUE(Near(cam->WorldToScreenPoint({0, 0, 7}), {500, 1000, 7})) << ortho;
        glm::vec3 upRight = cam->WorldToScreenPoint({0.5f, 1, 10});
        EXPECT_GT(upRight.x, 500) << ortho;
        EXPECT_GT(upRight.y, 1000) << ortho;
        EXPECT_TRUE(
            Near(cam->ScreenToWorldPoint({0, 0, 10}), cam->ViewportToWorldPoint({0, 0, 10})))
            << ortho;
        EXPECT_LT(cam->WorldToViewportPoint({0, 0, -3}).z, 0) << ortho;  // behind
    }
}

TEST_F(CameraTest, PerspectiveAndOrthographicExtentsFollowFieldOfViewSizeAndAspect) {
    world().platform().screenWidth = 1000;
    world().platform().screenHeight = 500;
    Camera* persp = MakeCamera(false);
    persp->fieldOfView = 90;  // half height = depth
    // At 90 degrees the half height at depth 4 is 4 * tan(45°) = 4; the aspect of 1000 / 500 = 2
    // makes the half width 8.
    EXPECT_TRUE(Near(persp->ViewportToWorldPoint({1, 1, 4}), {8, 4, 4}));
    Camera* ortho = MakeCamera(true);
    ortho->orthographicSize = 3;
    // The orthographic size is the half height: 3 up, and 3 * 2 = 6 to the left edge, at any
    // depth.
    EXPECT_TRUE(Near(ortho->ViewportToWorldPoint({0, 1, 4}), {-6, 3, 4}));
    world().platform().screenHeight = 1000;  // the aspect is read at each call
    EXPECT_TRUE(Near(ortho->ViewportToWorldPoint({0, 1, 4}), {-3, 3, 4}));
}

TEST_F(CameraTest, ScreenAndWorldRoundTripUnderAPlacedAndTurnedCamera) {
    glm::quat turn = glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(1, 2, 0.5f)));
    glm::vec3 points[] = {{1, 2, 3}, {-4, 0.5f, 9}, {0, -7, 20}};
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho, {3, -2, -10}, turn);
        cam->orthographicSize = 8;
        for (glm::vec3 p : points) {
            glm::vec3 s = cam->WorldToScreenPoint(p);
            // The z kept in `s` is what makes the way back unique, as a pixel alone stands for a
            // whole line of points.
            EXPECT_TRUE(Near(cam->ScreenToWorldPoint(s), p)) << ortho;
            EXPECT_TRUE(Near(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p)) << ortho;
        }
    }
}

TEST_F(CameraTest, ScreenPointRayPassesThroughTheWorldPointsOfThatPixel) {
    glm::quat turn = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho, {1, 2, -5}, turn);
        glm::vec2 pixel(200, 1500);
        Engine::Ray ray = cam->ScreenPointToRay(pixel);
        // The ray starts on the near plane, not at the camera's own position.
        EXPECT_TRUE(Near(ray.origin, cam->ScreenToWorldPoint({pixel, cam->nearClipPlane})))
            << ortho;
        for (float depth : {5.0f, 50.0f}) {
            glm::vec3 onRay = cam->ScreenToWorldPoint({pixel, depth});
            glm::vec3 toPoint = onRay - ray.origin;
            // Depth is measured along forward and not along the ray, so the direction is compared
            // and not the length.
            EXPECT_TRUE(Near(glm::normalize(toPoint), ray.direction)) << ortho << " " << depth;
        }
        if (ortho) {
            // Orthographic rays are parallel, so the pixel does not change their direction.
            EXPECT_TRUE(Near(ray.direction, cam->transform().forward()));
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(world()), nullptr);
    // Made first but not marked main, so it must be passed over each time.
    Camera* plain = MakeCamera(false);
    Camera* first = MakeCamera(false);
    Camera* second = MakeCamera(false);
    first->isMain = second->isMain = true;
    EXPECT_EQ(Camera::Main(world()), first);
    // Disabling the component and, below, deactivating its object both take a camera out of the
    // choice.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world()), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world()), nullptr);
    (void)plain;
}

TEST_F(CameraTest, SceneDataSetsTheCamera) {
    Engine::Template t{"scenes/test",
                       nlohmann::ordered_json::parse(R"({"name": "Cam", "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 8, "fieldOfView": 40,
         "nearClipPlane": 1, "farClipPlane": 500, "main": true}]})")};
    Engine::Instantiate(world(), t);
    // Found through the "main" field, so a null here can also mean that this field was not bound.
    Camera* cam = Camera::Main(world());
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->orthographicSize, 8);
    EXPECT_EQ(cam->fieldOfView, 40);
    EXPECT_EQ(cam->nearClipPlane, 1);
    EXPECT_EQ(cam->farClipPlane, 500);
}

}  // namespace
