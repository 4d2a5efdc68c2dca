// What the 3D pass draws lands where the camera model's conversions say: a point projected by the
// draw matrix is at the camera's own viewport point, for both projections and turned cameras.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraMatrix.h"

namespace {

// One camera set-up. `name` becomes the end of the test's name, so it must be unique and hold only
// letters, digits and underscores. `eulerDegrees` is turned into radians before the quaternion is
// made.
struct Case {
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    glm::ivec2 screen;
};

class CameraMatrix : public ::testing::TestWithParam<Case> {};

TEST_P(CameraMatrix, DrawsPointsWhereTheCameraModelProjectsThem) {
    const Case c = GetParam();
    Engine::World world;
    world.platform().screenWidth = c.screen.x;
    world.platform().screenHeight = c.screen.y;
    auto* camera = world.CreateObject("cam")->AddComponent<Engine::Camera>();
    camera->orthographic = c.orthographic;
    // The settings of both projections are filled in for every case; `orthographic` picks the
    // projection.
    camera->orthographicSize = 5.2f;
    camera->fieldOfView = 50.0f;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 100.0f;
    camera->transform().SetPosition(c.position);
    camera->transform().SetRotation(glm::quat(glm::radians(c.eulerDegrees)));
    // Taken as a value once the camera is fully set: a change to the camera below this line would
    // not reach `vp`.
    const glm::mat4 vp = Engine::ViewProjection(*camera);
    // x and y are fractions of the viewport, z is the distance in front of the camera. All four
    // depths lie between the clip planes at 0.3 and 100, with 99 close to the far one.
    for (glm::vec3 v : {glm::vec3(0.5f, 0.5f, 14), glm::vec3(0.1f, 0.9f, 3),
                        glm::vec3(0.95f, 0.2f, 40), glm::vec3(0.3f, 0.6f, 99)}) {
        const glm::vec3 world_point = camera->ViewportToWorldPoint(v);
        const glm::vec4 clip = vp * glm::vec4(world_point, 1.0f);
        // The division below needs a positive w: a point behind a perspective camera has a
        // negative one and could still land on a believable x and y.
        ASSERT_GT(clip.w, 0.0f);
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        // Clip space runs from -1 to 1 and the viewport from 0 to 1: for v.x = 0.95, ndc.x must be
        // 0.9, as 0.9 * 0.5 + 0.5 = 0.95.
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f) << "viewport x at depth " << v.z;
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f) << "viewport y at depth " << v.z;
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f) << "a point inside the far plane is clipped";
    }
    // Nearer points are in front: depth grows along the camera's forward axis.
    const glm::vec4 near = vp * glm::vec4(camera->ViewportToWorldPoint({0.5f, 0.5f, 1}), 1);
    const glm::vec4 far = vp * glm::vec4(camera->ViewportToWorldPoint({0.5f, 0.5f, 50}), 1);
    EXPECT_LT(near.z / near.w, far.z / far.w);
    // Behind the camera or past the far plane: clipped.
    const glm::vec4 behind = vp * glm::vec4(camera->ViewportToWorldPoint({0.5f, 0.5f, -2}), 1);
    // Either sign of clipping will do, as the projections differ: in perspective w follows the
    // distance and is negative at -2, while in orthographic it stays 1 and z falls below -1.
    EXPECT_TRUE(behind.w <= 0.0f || behind.z / behind.w < -1.0f);
    const glm::vec4 beyond = vp * glm::vec4(camera->ViewportToWorldPoint({0.5f, 0.5f, 120}), 1);
    EXPECT_GT(beyond.z / beyond.w, 1.0f);
}

// The turned cases rotate about all three axes, so a wrong rotation order or a missing inverse
// shows up; the landscape case has an aspect above 1 where the others are below it.
INSTANTIATE_TEST_SUITE_P(
    Projections, CameraMatrix,
    ::testing::Values(Case{"stage_orthographic", true, {0, 0, -14}, {0, 0, 0}, {1080, 1920}},
                      Case{"turned_orthographic", true, {2, -1, 3}, {20, -35, 10}, {1080, 1920}},
                      Case{"perspective", false, {0, 1, -10}, {0, 0, 0}, {1080, 1920}},
                      Case{"turned_perspective", false, {-3, 2, 5}, {-15, 120, 5}, {1080, 1920}},
                      Case{"landscape_screen", false, {0, 0, 0}, {0, 45, 0}, {1920, 1080}}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace
