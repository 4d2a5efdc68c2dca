#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Transform.h"
#include "support/TestWorld.h"

namespace {

struct TransformTest : TestSupport::TestWorld {};

bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Engine::GameObject* parent = Make("parent");
    Engine::GameObject* child = Make("child");
    child->SetParent(parent, false);
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    parent->transform().localScale = glm::vec3(2);
    child->transform().localPosition = {0, 0, 1};

    EXPECT_TRUE(Near(child->transform().position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child->transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child->transform().lossyScale(), glm::vec3(2)));
    EXPECT_TRUE(Near(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
    struct Case {
        bool worldPositionStays;
        glm::vec3 position;
    } cases[] = {{true, {1, 2, 3}}, {false, {6, 2, 3}}};
    for (const auto& k : cases) {
        Engine::GameObject* parent = Make("parent");
        Engine::GameObject* child = Make("child");
        parent->transform().localPosition = {5, 0, 0};
        child->transform().localPosition = {1, 2, 3};
        child->SetParent(parent, k.worldPositionStays);
        EXPECT_TRUE(Near(child->transform().position(), k.position)) << k.worldPositionStays;
    }
}

}  // namespace
