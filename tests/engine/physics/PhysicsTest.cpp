#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderSet.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace {

using Engine::GameObject;
using Engine::Ray;

struct PhysicsTest : TestSupport::TestWorld {
    Engine::Physics& physics() { return Engine::Physics::Of(world()); }

    GameObject* Sphere(const std::string& name, glm::vec3 pos, float radius,
                       GameObject* parent = nullptr) {
        GameObject* o = Make(name);
        if (parent) o->SetParent(parent, false);
        o->transform().SetLocalPosition(pos);
        o->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
        return o;
    }
    GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size,
                    GameObject* parent = nullptr) {
        GameObject* o = Make(name);
        if (parent) o->SetParent(parent, false);
        o->transform().SetLocalPosition(pos);
        o->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return o;
    }
    // Name of the object hit by a ray down +Z from `origin`, or "" for none.
    std::string HitName(glm::vec3 origin = {0, 0, 0}, float maxDistance = Engine::kNoLimit,
                        Engine::LayerMask mask = Engine::kAllLayers) {
        auto hit = physics().Raycast(Ray(origin, {0, 0, 1}), maxDistance, mask);
        return hit ? hit->collider->gameObject().name() : "";
    }
};

TEST_F(PhysicsTest, RaycastGivesTheNearestHitWithPointAndDistance) {
    Sphere("far", {0, 0, 20}, 1);
    Sphere("near", {0, 0, 10}, 1);
    Box("middle", {0, 0, 15}, glm::vec3(2));
    auto hit = physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "near");
    EXPECT_FLOAT_EQ(hit->distance, 9);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(hit->point, glm::vec3(0, 0, 9), 1e-5f)));
    EXPECT_EQ(HitName({0, 0, 12}), "middle");
}

TEST_F(PhysicsTest, MaxDistanceLayerMaskAndActivityFilterHits) {
    GameObject* near = Sphere("near", {0, 0, 10}, 1);
    GameObject* far = Sphere("far", {0, 0, 20}, 1);
    near->SetLayer(3);
    far->SetLayer(31);
    struct Case {
        float maxDistance;
        Engine::LayerMask mask;
        const char* hit;
    } cases[] = {
        {Engine::kNoLimit, Engine::kAllLayers, "near"},
        {8.9f, Engine::kAllLayers, ""},
        {9.0f, Engine::kAllLayers, "near"},
        {Engine::kNoLimit, 1 << 3, "near"},
        {Engine::kNoLimit, static_cast<Engine::LayerMask>(1u << 31), "far"},
        {Engine::kNoLimit, 0, ""},
        {Engine::kNoLimit, ~(1 << 3), "far"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitName({0, 0, 0}, c.maxDistance, c.mask), c.hit)
            << c.maxDistance << " " << c.mask;

    near->SetActive(false);
    EXPECT_EQ(HitName(), "far");
    near->SetActive(true);
    near->GetComponent<Engine::Collider>()->SetEnabled(false);
    EXPECT_EQ(HitName(), "far");
    near->GetComponent<Engine::Collider>()->SetEnabled(true);
    EXPECT_EQ(HitName(), "near");
}

TEST_F(PhysicsTest, CollidersUnderAnInactiveParentAreSkipped) {
    GameObject* root = Make("root");
    Sphere("child", {0, 0, 10}, 1, root);
    Sphere("other", {0, 0, 20}, 1);
    root->SetActive(false);
    EXPECT_EQ(HitName(), "other");
    root->SetActive(true);
    EXPECT_EQ(HitName(), "child");
}

TEST_F(PhysicsTest, ShapesFollowRotatedScaledAndNestedParents) {
    // root moves by 10 along Z, pivot turns 90 degrees about Y and doubles the size.
    GameObject* root = Make("root");
    root->transform().SetLocalPosition({0, 0, 10});
    GameObject* pivot = Make("pivot");
    pivot->SetParent(root, false);
    pivot->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    pivot->transform().SetLocalScale(glm::vec3(2));
    // Local +X under the pivot is world -Z: the sphere sits at z = 10 - 2 * 3 = 4 with radius 1.
    Sphere("sphere", {3, 0, 0}, 0.5f, pivot);
    // A 1 x 1 x 4 box along local X becomes 8 long along world Z, centred at z = 10 + 2 * 5 = 20.
    Box("box", {-5, 0, 0}, {4, 1, 1}, pivot);

    auto sphereHit = physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(sphereHit);
    EXPECT_EQ(sphereHit->collider->gameObject().name(), "sphere");
    EXPECT_NEAR(sphereHit->distance, 3, 1e-4f);

    auto boxHit = physics().Raycast(Ray({0, 0, 30}, {0, 0, -1}));
    ASSERT_TRUE(boxHit);
    EXPECT_EQ(boxHit->collider->gameObject().name(), "box");
    EXPECT_NEAR(boxHit->distance, 30 - 24, 1e-4f);
    // Across the box: 2 wide in X after the doubling.
    EXPECT_TRUE(physics().Raycast(Ray({0.9f, 0, 30}, {0, 0, -1})));
    EXPECT_FALSE(physics().Raycast(Ray({1.1f, 0, 30}, {0, 0, -1}), 15));

    // Turning the pivot back moves both off the Z axis at the next query.
    pivot->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    EXPECT_EQ(HitName(), "");
}

TEST_F(PhysicsTest, QueriesSeeMovesReparentingResizingAndDestroys) {
    GameObject* a = Sphere("a", {0, 0, 10}, 1);
    GameObject* holder = Make("holder");
    holder->transform().SetLocalPosition({50, 0, 0});
    EXPECT_EQ(HitName(), "a");

    a->SetParent(holder, false);  // now at x = 50
    EXPECT_EQ(HitName(), "");
    a->SetParent(nullptr, false);
    EXPECT_EQ(HitName(), "a");

    a->transform().SetLocalPosition({3, 0, 10});
    EXPECT_EQ(HitName(), "");
    a->GetComponent<Engine::SphereCollider>()->SetRadius(3.5f);
    EXPECT_EQ(HitName(), "a");

    world().Destroy(a);
    EXPECT_EQ(HitName(), "a");  // destroys are carried out at the end of the frame
    Step();
    EXPECT_EQ(HitName(), "");

    // A parent destroyed with its collider child leaves nothing behind.
    GameObject* p = Make("p");
    Sphere("c", {0, 0, 5}, 1, p);
    EXPECT_EQ(HitName(), "c");
    world().Destroy(p);
    Step();
    EXPECT_EQ(HitName(), "");
}

TEST_F(PhysicsTest, SphereCastGrazesWhatARayMisses) {
    Sphere("side", {0.8f, 0, 10}, 0.5f);
    Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_FALSE(physics().Raycast(ray));
    EXPECT_FALSE(physics().SphereCast(ray, 0.25f));
    auto hit = physics().SphereCast(ray, 0.4f);
    ASSERT_TRUE(hit);
    // The swept sphere's centre is 0.9 from the collider's centre at contact.
    EXPECT_NEAR(hit->distance, 10 - std::sqrt(0.81f - 0.64f), 1e-4f);
    // The contact point lies on the collider's surface, on the line between the two centres.
    EXPECT_NEAR(glm::distance(hit->point, glm::vec3(0.8f, 0, 10)), 0.5f, 1e-4f);
    EXPECT_FALSE(physics().SphereCast(ray, 0.4f, 9.5f));
}

TEST_F(PhysicsTest, CastsStartingInsideAColliderSkipIt) {
    Sphere("around", {0, 0, 0}, 2);
    Sphere("ahead", {0, 0, 10}, 1);
    EXPECT_EQ(HitName(), "ahead");
    auto hit = physics().SphereCast(Ray({0, 0, 2.2f}, {0, 0, 1}), 0.5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "ahead");
}

TEST_F(PhysicsTest, DegenerateQueriesFindNothing) {
    Sphere("s", {0, 0, 10}, 1);
    EXPECT_FALSE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 0})));
    EXPECT_FALSE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), -1));
    EXPECT_TRUE(physics().SphereCast(Ray({0, 0, 0}, {0, 0, 1}), -1));  // a negative radius is a ray
}

TEST_F(PhysicsTest, EqualDistancesGoToTheColliderCreatedFirst) {
    Box("first", {0, 0, 10}, glm::vec3(2));
    Box("second", {0, 0, 10}, glm::vec3(2));
    EXPECT_EQ(HitName(), "first");
}

TEST_F(PhysicsTest, TheTreeOverNewCollidersIsBuiltAtTheEndOfTheirFrameNotByTheFirstCast) {
    for (int i = 0; i < 5; ++i)
        Sphere("s" + std::to_string(i), {static_cast<float>(i), 0, 5}, 0.4f);
    EXPECT_EQ(physics().colliders().itemCount(), 0u);  // between frames: not yet
    Step();
    EXPECT_EQ(physics().colliders().itemCount(), 5u);
    EXPECT_EQ(HitName({2, 0, 0}), "s2");
    Sphere("late", {9, 0, 5}, 0.4f);  // one more joins: the next frame end takes it in
    Step();
    EXPECT_EQ(physics().colliders().itemCount(), 6u);
}

}  // namespace
