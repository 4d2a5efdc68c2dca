/*
 * Exercises a pool that builds instances of one template, hands them out active and takes them
 * back inactive for reuse. The pool is tied to an owner component and ends with it. Destruction is
 * carried out by a frame step, so the tests call Step() before they look at what is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Resources.h"
#include "support/TestWorld.h"

namespace {

using Engine::GameObject;
using Engine::Ref;

class Owner : public Engine::Component {};

// Members are built in the order written, so the template and the owner must stay above the pool
// that takes them.
struct ObjectPoolTest : TestSupport::TestWorld {
    Engine::TemplatePtr star = std::make_shared<Engine::Template>(Engine::Template{
        "templates/Star",
        nlohmann::ordered_json::parse(
            R"({"name": "Star", "active": false, "components": [{"type": "ParticleSystem", "playOnAwake": false}]})")});
    Owner* owner = Make("matcher")->AddComponent<Owner>();
    Engine::ObjectPool pool{owner, star};
};

TEST_F(ObjectPoolTest, RentReusesReturnedInstancesAndMakesNewOnesOnlyWhenNoneWait) {
    GameObject* a = pool.Rent();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_NE(a->GetComponent<Engine::ParticleSystem>(), nullptr);
    GameObject* b = pool.Rent();
    EXPECT_NE(a, b);
    pool.Return(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.pooledCount(), 1u);
    EXPECT_EQ(pool.Rent(), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool.pooledCount(), 0u);
}

TEST_F(ObjectPoolTest, RepeatedForeignAndDestroyedReturnsAreHarmless) {
    GameObject* a = pool.Rent();
    pool.Return(a);
    // A second return must not queue the object twice, or two later rents would get the same
    // instance.
    pool.Return(a);
    EXPECT_EQ(pool.pooledCount(), 1u);
    pool.Return(Make("stranger"));
    EXPECT_EQ(pool.pooledCount(), 1u);
    EXPECT_EQ(Logged("was not rented from this pool"), 1u);
    pool.Return(nullptr);
    // An instance destroyed while waiting (its scene went) is skipped.
    world().Destroy(a);
    Step();
    EXPECT_EQ(pool.pooledCount(), 0u);
    GameObject* fresh = pool.Rent();
    ASSERT_NE(fresh, nullptr);
}

TEST_F(ObjectPoolTest, APoolDiesWithItsOwner) {
    // A Ref turns false once its object is destroyed, so it can be tested after the step where a
    // raw pointer would dangle.
    Ref<GameObject> waiting = pool.Rent();
    Ref<GameObject> out = pool.Rent();
    pool.Return(waiting.get());
    world().Destroy(&owner->gameObject());
    Step();
    EXPECT_FALSE(pool.alive());
    EXPECT_FALSE(waiting);  // destroyed with the pool
    ASSERT_TRUE(out);       // left where it is
    EXPECT_EQ(pool.Rent(), nullptr);
    // Returning to a dead pool destroys the object, again at the next step.
    pool.Return(out.get());  // nothing left to keep it for
    Step();
    EXPECT_FALSE(out);
}

TEST_F(ObjectPoolTest, ABrokenTemplateIsLoggedAndRentsNothing) {
    auto broken = std::make_shared<Engine::Template>(Engine::Template{
        "templates/Broken",
        nlohmann::ordered_json::parse(R"({"name": "X", "components": [{"type": "NoSuchType"}]})")});
    Engine::ObjectPool bad(owner, broken);
    // Making the pool raises no error; the bad component type shows when Rent builds an instance,
    // and ends as a log line and a null result.
    EXPECT_EQ(bad.Rent(), nullptr);
    EXPECT_EQ(Logged("templates/Broken"), 1u);
}

}  // namespace
