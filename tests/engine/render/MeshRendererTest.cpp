/*
 * Tests the world-space box of a renderer and the joining of two boxes. Bounds are written as
 * centre and full size, and the world box is the axis-aligned hull of the local one after the
 * parent and child transforms.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

struct MeshRendererTest : TestSupport::TestWorld {};

TEST_F(MeshRendererTest, WorldBoundsFollowTheWholeTransform) {
    Engine::GameObject* parent = Make("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale(glm::vec3(2));
    Engine::GameObject* child = Make("child");
    // With `false` the child keeps its local values, so the parent's offset and scale act on it.
    child->SetParent(parent, false);
    child->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto* r = child->AddComponent<Engine::MeshRenderer>();
    r->localBounds = {{1, 0, 0}, {2, 1, 4}};

    Engine::Bounds b = r->bounds();
    // Local +X turns to world -Z and everything doubles.
    EXPECT_TRUE(Near(b.center, {10, 0, -2}));
    // The quarter turn swaps x and z of (2, 1, 4) to (4, 1, 2), which the scale doubles.
    EXPECT_TRUE(Near(b.size, {8, 2, 4}));

    // A 45-degree turn makes the box's axis-aligned hull wider than the box.
    child->transform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    r->localBounds = {{0, 0, 0}, {1, 1, 1}};
    EXPECT_NEAR(r->bounds().size.x, 2 * std::sqrt(2.0f), 1e-4f);
}

TEST(BoundsTest, EncapsulateGivesTheSmallestBoxHoldingBoth) {
    Engine::Bounds a{{0, 0, 0}, {2, 2, 2}};
    // In x the boxes span -1 to 1 and 4 to 6, hence -1 to 6 joined.
    a.Encapsulate({{5, 0, 0}, {2, 4, 2}});
    EXPECT_TRUE(Near(a.min(), {-1, -2, -1}));
    EXPECT_TRUE(Near(a.max(), {6, 2, 1}));
    EXPECT_TRUE(a.Contains({6, 2, 1}));
    EXPECT_FALSE(a.Contains({6.1f, 0, 0}));
}

}  // namespace
