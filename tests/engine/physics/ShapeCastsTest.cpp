/*
 * Checks the ray and swept-sphere casts against one fixed cube, whose nearest face lies at z = 9.5
 * for casts that start at the origin. Expected distances are worked out by hand from the geometry,
 * and a miss is an empty or false result. The cases cover rounded edges and corners, starts inside
 * a shape, a turned box and the reach limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/physics/ShapeCasts.h"

namespace {

using Engine::OrientedBox;
using Engine::Ray;

// A unit cube centred 10 units down +Z.
const OrientedBox kCube{{0, 0, 10}, glm::mat3(1.0f), glm::vec3(0.5f)};

TEST(ShapeCastsTest, SweptSphereTouchesFacesEdgesAndCornersExactly) {
    struct Case {
        const char* what;
        glm::vec3 origin;
        float radius;
        std::optional<float> distance;
    } cases[] = {
        {"face", {0, 0, 0}, 0.25f, 9.25f},
        {"front edge beside the face",
         {0.8f, 0, 0},
         0.45f,
         9.5f - std::sqrt(0.45f * 0.45f - 0.09f)},
        {"corner, just inside reach",
         {0.8f, 0.8f, 0},
         0.45f,
         9.5f - std::sqrt(0.45f * 0.45f - 0.18f)},
        // Inside the box grown by the radius but beyond the rounded corner.
        {"corner, just out of reach", {0.8f, 0.8f, 0}, 0.4f, std::nullopt},
        {"passes beside", {1.2f, 0, 0}, 0.6f, std::nullopt},
    };
    for (const auto& c : cases) {
        auto t = Engine::SweepSphereBox(Ray(c.origin, {0, 0, 1}), c.radius, kCube, 100.0f);
        // Must stop the test on a mismatch, since the next check reads both optionals.
        ASSERT_EQ(t.has_value(), c.distance.has_value()) << c.what;
        if (t) {
            EXPECT_NEAR(*t, *c.distance, 1e-4f) << c.what;
        }
    }
}

TEST(ShapeCastsTest, SweepAcrossAnEdgeSideways) {
    // Moving along +X past the cube's top edge (y = 0.5, z = 9.5 .. 10.5).
    Ray ray({-5, 0.8f, 10}, {1, 0, 0});
    // The cube's side is 4.5 away along X and the path runs 0.3 above its top, so contact comes
    // sqrt(0.25 - 0.09) = 0.4 early, at 4.1.
    auto t = Engine::SweepSphereBox(ray, 0.5f, kCube, 100.0f);
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, 4.5f - std::sqrt(0.25f - 0.09f), 1e-4f);
}

TEST(ShapeCastsTest, CastsStartingInsideOrOverlappingDoNotHit) {
    EXPECT_FALSE(Engine::RaySphere(Ray({0, 0, 10}, {0, 0, 1}), {0, 0, 10}, 1.0f, 100.0f));
    EXPECT_FALSE(Engine::RayBox(Ray({0, 0, 10}, {0, 0, 1}), kCube, 100.0f));
    // The centre is 0.3 from the face, less than the 0.5 radius.
    EXPECT_FALSE(Engine::SweepSphereBox(Ray({0, 0, 9.2f}, {0, 0, 1}), 0.5f, kCube, 100.0f));
}

TEST(ShapeCastsTest, RotatedBoxReachesFurtherAlongItsDiagonal) {
    OrientedBox turned = kCube;
    turned.axes = glm::mat3_cast(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    // x = 0.6 misses the half width of 0.5 but lies within the turned half diagonal of about
    // 0.707.
    Ray ray({0.6f, 0, 0}, {0, 0, 1});
    EXPECT_FALSE(Engine::RayBox(ray, kCube, 100.0f));
    EXPECT_TRUE(Engine::RayBox(ray, turned, 100.0f));
}

TEST(ShapeCastsTest, MaxDistanceIsInclusive) {
    Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(Engine::RayBox(ray, kCube, 9.5f));
    EXPECT_FALSE(Engine::RayBox(ray, kCube, 9.49f));
    EXPECT_TRUE(Engine::RaySphere(ray, {0, 0, 10}, 1.0f, 9.0f));
    EXPECT_FALSE(Engine::RaySphere(ray, {0, 0, 10}, 1.0f, 8.99f));
}

}  // namespace
