/*
 * Drives the scene manager through immediate and delayed loads, unloads, persistent objects and
 * searches across scenes. Requests made with the `Async` calls are carried out by later `Step`
 * calls, so the tests check the state both right after the request and after the frames that
 * complete it. The order of component callbacks is read from the shared `Recorder` list, which
 * `Take` empties, while scene events are followed through subscriptions.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "support/TestWorld.h"

namespace {

using Engine::LoadSceneMode;
using TestSupport::Recorder;
using Lines = std::vector<std::string>;

struct SceneTest : TestSupport::TestWorld {
    Engine::SceneManager& scenes() { return world().scenes(); }
    Engine::GameObject* Find(const std::string& name) { return world().FindObjectByName(name); }
};

TEST_F(SceneTest, LoadRunsEveryCreationThenTheLoadedEventThenStartsInFileOrder) {
    // `a1` and `a2` sit on one object, `A`, whose child follows before the next root, `B`. Awake
    // and enable run as a pair for each component, and the event comes once after all of them.
    const Lines created = {"a1:Awake",    "a1:OnEnable", "a2:Awake",
                           "a2:OnEnable", "child:Awake", "child:OnEnable",
                           "b:Awake",     "b:OnEnable",  "sceneLoaded"};
    const Lines started = {"a1:Start", "a2:Start", "child:Start", "b:Start"};
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "at once");
        // Gives each pass a new world. The subscription below therefore has to be made again each
        // time, on the new world's event.
        Remake({});
        auto note =
            scenes().sceneLoaded().Subscribe([](const auto&) { Recorder::Note("sceneLoaded"); });
        if (async)
            scenes().LoadSceneAsync("test/Order", LoadSceneMode::Additive);
        else
            scenes().LoadScene("test/Order");
        // The immediate load has done all creation by the time it returns; the delayed one has
        // done nothing yet.
        EXPECT_EQ(Recorder::Take(), async ? Lines{} : created);
        Step();
        Lines frame = Recorder::Take();
        // The immediate pass expects just the four starts in this frame. The delayed pass expects
        // the nine creation entries and then the four starts, all within the same frame.
        Lines expected = async ? created : Lines{};
        expected.insert(expected.end(), started.begin(), started.end());
        EXPECT_EQ(frame, expected);
        // Neither pass loaded a scene beforehand, so the additive load also ends with its scene
        // active. With one already active, as in the next test, it stays in the background.
        EXPECT_EQ(scenes().GetActiveScene()->name(), "test/Order");
    }
}

TEST_F(SceneTest, AsyncLoadFinishesInALaterFrameAndReportsFailure) {
    scenes().LoadScene("test/Empty");
    // A delayed load takes this many frames: still pending after two steps, done after the third.
    scenes().loadFrames = 3;
    auto op = scenes().LoadSceneAsync("test/Order", LoadSceneMode::Additive);
    auto missing = scenes().LoadSceneAsync("test/NoSuchScene", LoadSceneMode::Additive);
    Step(2);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scenes().GetSceneByName("test/Order"), nullptr);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(scenes().sceneCount(), 2);
    EXPECT_EQ(scenes().GetActiveScene()->name(), "test/Empty");  // additive: active stays
    // A load of a file that does not exist reports through its operation, with the path in the
    // error, and leaves the other load and the scene count alone.
    EXPECT_TRUE(missing->failed());
    EXPECT_NE(missing->error().find("scenes/test/NoSuchScene.json"), std::string::npos);
}

TEST_F(SceneTest, UnloadDestroysTheObjectsMovesTheActiveSceneAndKeepsTheLast) {
    Engine::Scene* base = scenes().LoadScene("test/Empty");
    Engine::Scene* order = scenes().LoadScene("test/Order", LoadSceneMode::Additive);
    ASSERT_TRUE(scenes().SetActiveScene(order));
    Lines unloaded;
    auto sub = scenes().sceneUnloaded().Subscribe(
        [&](Engine::Scene* s) { unloaded.push_back(s->name()); });
    // Throws away the creation calls recorded so far.
    Recorder::Take();

    auto op = scenes().UnloadSceneAsync(order);
    ASSERT_NE(op, nullptr);
    // The active scene moves as soon as the unload is requested, before any frame runs. That is
    // why `late`, made below, lands in `base` and outlives the unload.
    EXPECT_EQ(scenes().GetActiveScene(), base);
    EXPECT_FALSE(scenes().SetActiveScene(order));
    Engine::GameObject* late = Make("late");  // made while the unload runs: not in the doomed scene
    EXPECT_EQ(late->scene(), base);
    EXPECT_EQ(scenes().UnloadSceneAsync(order), nullptr);  // already on its way
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(unloaded, Lines{"test/Order"});
    // Destruction follows file order too, with the parent's components before the child's.
    EXPECT_EQ(Recorder::Filter("OnDestroy"),
              (Lines{"a1:OnDestroy", "a2:OnDestroy", "child:OnDestroy", "b:OnDestroy"}));
    EXPECT_EQ(Find("A"), nullptr);
    EXPECT_EQ(Find("late"), late);
    EXPECT_EQ(scenes().sceneCount(), 1);
    // The pointer now stands for a scene that is gone, so it is merely asked about here and not
    // followed.
    EXPECT_FALSE(scenes().IsValid(order));

    EXPECT_EQ(scenes().UnloadSceneAsync(base), nullptr);
    // The count covers the whole test, not just the request directly above.
    EXPECT_EQ(Logged("Unloading the last loaded scene is not supported"), 2u);
    // A refused unload must not take effect later either, so a frame runs before `base` is checked
    // again.
    Step();
    EXPECT_TRUE(base->isLoaded());
    EXPECT_EQ(Find("late"), late);
}

TEST_F(SceneTest, ObjectsOfAnUnloadedSceneKeepTheirSceneUntilTheyAreGone) {
    scenes().LoadScene("test/Empty");
    Engine::Scene* order = scenes().LoadScene("test/Order", LoadSceneMode::Additive);
    Lines seen;
    // Asks for the scene from inside the destroy callback, the last moment at which the object can
    // be asked.
    Find("B")->GetComponent<Recorder>()->hooks["OnDestroy"] = [&](Recorder& r) {
        seen.push_back(r.gameObject().scene()->name());
    };
    // Asked while the destroys left from between frames run, so it is delivered in the same frame.
    Recorder* trigger = MakeRecorder(
        "trigger",
        {{"OnDestroy", [&](Recorder& r) { r.world().scenes().UnloadSceneAsync(order); }}});
    world().Destroy(&trigger->gameObject());
    Step();
    EXPECT_EQ(seen, Lines{"test/Order"});
    EXPECT_FALSE(scenes().IsValid(order));
}

TEST_F(SceneTest, PersistentObjectSurvivesASingleLoadAndTheUnloadOfItsScene) {
    for (bool single : {true, false}) {
        SCOPED_TRACE(single ? "single load" : "unload");
        Remake({});
        scenes().LoadScene("test/Empty");
        Engine::Scene* first = scenes().LoadScene("test/Order", LoadSceneMode::Additive);
        Engine::GameObject* kept = Find("A");
        world().DontDestroyOnLoad(kept->FindChild("Child"));  // a child takes its root along
        if (single)
            scenes().LoadScene("test/Empty", LoadSceneMode::Single);
        else
            scenes().UnloadSceneAsync(first);
        // Leaves time for the delayed unload and for the destroys it causes.
        Step(2);
        EXPECT_EQ(Find("A"), kept);
        EXPECT_NE(kept->FindChild("Child"), nullptr);
        EXPECT_EQ(kept->scene(), scenes().persistentScene());
        EXPECT_EQ(Find("B"), nullptr);
        // The persistent scene that now holds `A` is not included in the count.
        EXPECT_EQ(scenes().sceneCount(), 1);
        EXPECT_EQ(Recorder::Filter("a1:OnDestroy"), Lines{});
    }
}

TEST_F(SceneTest, FindFirstObjectByTypeTakesTheFirstActiveOneAcrossScenes) {
    scenes().LoadScene("test/Empty");
    // Two inactive recorders are made before `test/Order` is loaded, one in the ordinary scene and
    // one in the persistent scene. The search has to pass over both.
    Engine::GameObject* asleep = Make("asleep");
    asleep->AddComponent<Recorder>("asleep");
    asleep->SetActive(false);
    Recorder* kept = MakeRecorder("kept");
    kept->gameObject().SetActive(false);
    world().DontDestroyOnLoad(&kept->gameObject());
    scenes().LoadScene("test/Order", LoadSceneMode::Additive);

    // The rows build on each other, as nothing is switched back on. First `a1` is found; with `A`
    // off, its two components and its child drop out and `b` is next; with `B` off too, none is
    // left.
    struct Case {
        const char* deactivate;
        const char* expected;
    } cases[] = {{nullptr, "a1"}, {"A", "b"}, {"B", "none"}};
    for (const auto& k : cases) {
        if (k.deactivate) Find(k.deactivate)->SetActive(false);
        Recorder* found = world().FindFirstObjectByType<Recorder>();
        EXPECT_EQ(found ? found->tag : "none", k.expected) << (k.deactivate ? k.deactivate : "-");
    }
    // Shows that the persistent scene is searched as well and was passed over above just because
    // its object was inactive.
    kept->gameObject().SetActive(true);
    EXPECT_EQ(world().FindFirstObjectByType<Recorder>(), kept);
}

// A scene that cannot load is counted, whether at once or in a later frame, and no other error
// or warning is taken for one: a run ends on it.
TEST(SceneManager, CountsEveryLoadThatFails) {
    Engine::World world;
    // Two decoys that the count must not include: an error that has nothing to do with scenes, and
    // a warning worded like a failed load.
    world.log().Error("Request Error: Could not resolve host");
    world.log().Warning("Scene load failed: a warning is not a failure");
    EXPECT_EQ(world.scenes().LoadScene("NoSuchScene"), nullptr);
    world.scenes().LoadSceneAsync("NoSuchSceneEither");
    // Lets the delayed load fail. Together with the immediate failure above that makes two.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.scenes().failedLoads(), 2);
}

}  // namespace
