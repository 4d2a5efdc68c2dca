/*
 * Computes the centre of everything visible under an object and copies one object's pose to
 * another. The centre is that of the box around all enabled renderers on active objects, or the
 * origin when there are none.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/TransformExtension.h"

namespace {

struct TransformExtensionTest : ::testing::Test {
    Engine::World world;

    Engine::MeshRenderer* Box(Engine::GameObject* parent, glm::vec3 pos, glm::vec3 size) {
        auto* o = world.CreateObject("Part");
        // Parented without keeping the world position, so `pos` is relative to the parent.
        o->SetParent(parent, false);
        o->transform().SetLocalPosition(pos);
        auto* r = o->AddComponent<Engine::MeshRenderer>();
        r->localBounds.size = size;
        return r;
    }
};

TEST_F(TransformExtensionTest, NoEnabledRendererGivesTheOrigin) {
    auto* item = world.CreateObject("Item");
    // Placed away from zero, so the result can't be mistaken for the item's own position.
    item->transform().SetLocalPosition({4, 5, 6});
    EXPECT_EQ(TransformExtension::CalculateCenter(item->transform()), glm::vec3(0.0f));
    auto* only = item->AddComponent<Engine::MeshRenderer>();
    only->SetEnabled(false);
    EXPECT_EQ(TransformExtension::CalculateCenter(item->transform()), glm::vec3(0.0f));
}

TEST_F(TransformExtensionTest, OneRendererGivesItsOwnCentreNotOnePulledTowardTheOrigin) {
    auto* item = world.CreateObject("Item");
    Box(item, {10, 0, 0}, glm::vec3(2.0f));
    // A union begun from an empty box at the origin would span x 0 to 11 and give 5.5.
    EXPECT_EQ(TransformExtension::CalculateCenter(item->transform()), glm::vec3(10, 0, 0));
}

TEST_F(TransformExtensionTest, UnionSkipsDisabledRenderersAndInactiveDescendants) {
    auto* item = world.CreateObject("Item");
    item->transform().SetLocalPosition({0, 1, 0});
    Box(item, {-1, 0, 0}, glm::vec3(2.0f));  // spans x -2..0
    Box(item, {3, 0, 0}, glm::vec3(2.0f));   // spans x 2..4
    Box(item, {50, 0, 0}, glm::vec3(2.0f))->SetEnabled(false);
    Box(item, {-50, 0, 0}, glm::vec3(2.0f))->gameObject().SetActive(false);
    // The two visible boxes span x -2 to 4, with centre 1, and y comes from the item's own offset.
    // Counting the disabled box, which reaches 51, would give 24.5.
    EXPECT_EQ(TransformExtension::CalculateCenter(item->transform()), glm::vec3(1, 1, 0));
}

TEST_F(TransformExtensionTest, CopyTakesWorldPoseAndLocalScale) {
    auto* parent = world.CreateObject("Parent");
    parent->transform().SetLocalPosition({1, 2, 3});
    parent->transform().SetLocalScale(glm::vec3(2.0f));
    auto* source = world.CreateObject("Source");
    source->SetParent(parent, false);
    source->transform().SetLocalPosition({1, 0, 0});
    source->transform().SetLocalScale(glm::vec3(3.0f));
    auto* dest = world.CreateObject("Dest");
    TransformExtension::Copy(dest->transform(), source->transform());
    // World x is the parent's 1 plus its scale 2 times the local 1. The scale is copied as the
    // local 3, not the combined 6, so under a scaled parent the copy differs in size from its
    // source.
    EXPECT_EQ(dest->transform().position(), glm::vec3(3, 2, 3));
    EXPECT_EQ(dest->transform().localScale(), glm::vec3(3.0f));
}

}  // namespace
