/*
 * Exercises a per-type manager that is found in the scene or created on first use, kept across
 * scene loads, and withheld once the world is quitting. Three small managers differ only in which
 * base handlers they replace, which shows what each handler is responsible for. Destruction is
 * finished by stepping the world, so tests step before they count what is left.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/foundation/Singleton.h"

namespace {

class CountingManager : public Singleton<CountingManager> {};
ENGINE_REGISTER_COMPONENT(CountingManager, "Test.CountingManager");

// Keeps no mark of its own destruction, like a manager that replaces the destroy handler.
class UnmarkedManager : public Singleton<UnmarkedManager> {
  protected:
    void OnDestroy() override {}
};

// Skips the base creation handler: lives and dies with its scene, no duplicate check.
class SceneBoundManager : public Singleton<SceneBoundManager> {
  protected:
    void Awake() override {}
};

// Each test has its own world, so neither a kept instance nor a quitting mark may carry over from
// one world to the next.
struct SingletonTest : ::testing::Test {
    Engine::World world;
};

TEST_F(SingletonTest, CreatesANamedObjectOnFirstUseAndKeepsGivingIt) {
    CountingManager* first = CountingManager::Instance();
    ASSERT_NE(first, nullptr);
    // The created object is named after the type's registered name, with "(Singleton)" added.
    EXPECT_EQ(first->gameObject().name(), "Test.CountingManager(Singleton)");
    EXPECT_EQ(first->gameObject().scene(), world.scenes().persistentScene());
    EXPECT_EQ(CountingManager::Instance(), first);
    EXPECT_EQ(world.FindObjectsByType<CountingManager>().size(), 1u);
}

TEST_F(SingletonTest, InstancePlacedInASceneIsFoundAndSurvivesOtherLoads) {
    ASSERT_NE(world.scenes().LoadScene("testgame/WithManager"), nullptr);
    CountingManager* placed = world.FindFirstObjectByType<CountingManager>();
    EXPECT_EQ(CountingManager::Instance(), placed);
    // A single-mode load drops the scene the manager was placed in, so it survives only because it
    // was moved out. The name checked below shows it is the placed object and not a fresh one.
    world.scenes().LoadScene("testgame/Empty", Engine::LoadSceneMode::Single);
    world.Step(0.1f);
    EXPECT_EQ(CountingManager::Instance(), placed);
    EXPECT_EQ(placed->gameObject().name(), "Managers");
}

TEST_F(SingletonTest, LaterDuplicateDestroysItselfAndTheKeptInstanceStaysReachable) {
    world.scenes().LoadScene("testgame/WithManager");
    CountingManager* kept = CountingManager::Instance();
    // Loaded additively, so the first manager's scene is not replaced and a second copy really
    // appears beside it. The newcomer gives way, and pointers to the kept one stay valid.
    world.scenes().LoadScene("testgame/WithManager", Engine::LoadSceneMode::Additive);
    world.Step(0.1f);
    EXPECT_EQ(world.FindObjectsByType<CountingManager>().size(), 1u);
    EXPECT_EQ(CountingManager::Instance(), kept);
}

TEST_F(SingletonTest, DestroyingTheKeptInstanceMarksQuittingAndNothingIsCreatedAfter) {
    CountingManager* kept = CountingManager::Instance();
    world.Destroy(&kept->gameObject());
    world.Step(0.1f);
    // The base destroy handler leaves a mark that stops a new manager being created during
    // shutdown. Callers that can run that late must expect null.
    EXPECT_EQ(CountingManager::Instance(), nullptr);
    EXPECT_EQ(world.FindObjectsByType<CountingManager>().size(), 0u);
}

TEST_F(SingletonTest, QuitMarksQuitting) {
    CountingManager::Instance();
    world.Quit();
    EXPECT_EQ(CountingManager::Instance(), nullptr);
}

TEST_F(SingletonTest, ManagerWithoutTheMarkIsSearchedForAgainAfterItsDestruction) {
    UnmarkedManager* first = UnmarkedManager::Instance();
    world.Destroy(&first->gameObject());
    world.Step(0.1f);
    UnmarkedManager* again = UnmarkedManager::Instance();
    ASSERT_NE(again, nullptr);
    // Without the mark, a new manager is made. The count is checked and not the pointer, since the
    // new object could sit at the old address.
    EXPECT_EQ(world.FindObjectsByType<UnmarkedManager>().size(), 1u);
}

TEST_F(SingletonTest, SceneBoundManagersAllLiveAndTheRememberedOneIsGiven) {
    auto* a = world.CreateObject("A")->AddComponent<SceneBoundManager>();
    auto* b = world.CreateObject("B")->AddComponent<SceneBoundManager>();
    world.Step(0.1f);
    EXPECT_EQ(world.FindObjectsByType<SceneBoundManager>().size(), 2u);
    // With the creation handler replaced, the second manager neither destroys itself nor takes the
    // first one's place, and neither is moved to the persistent scene.
    EXPECT_EQ(SceneBoundManager::Instance(), a);
    EXPECT_NE(a->gameObject().scene(), world.scenes().persistentScene());
    (void)b;
}

}  // namespace
