/*
 * Fixes the order in which a world creates, starts, updates, pauses and destroys its components,
 * then checks what belongs to the world as a whole: which world is current, preferences, the log,
 * and independence from other worlds. Most lifecycle tests attach Recorder components, step whole
 * frames and compare the shared call list with an exact sequence. Creation calls run at once on
 * active objects, starts wait for the next frame, and destruction requested during a frame waits
 * for its end. Expected lists therefore depend on where each request falls between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using TestSupport::Recorder;
using Lines = std::vector<std::string>;

struct WorldTest : TestSupport::TestWorld {};

TEST_F(WorldTest, CreationRunsAtOnceAndStartPrecedesTheFirstUpdateNextFrame) {
    MakeRecorder("a");
    EXPECT_EQ(Recorder::Take(), (Lines{"a:Awake", "a:OnEnable"}));
    Step();
    EXPECT_EQ(Recorder::Take(), (Lines{"a:Start", "a:Update", "a:LateUpdate"}));
    Step();
    EXPECT_EQ(Recorder::Take(), (Lines{"a:Update", "a:LateUpdate"}));
}

TEST_F(WorldTest, CreationOnAnInactiveObjectWaitsForItsActivation) {
    struct Case {
        const char* name;
        // Chooses which object is switched off, the component's own or its parent. Either one must
        // hold creation back.
        bool parentInactive;
    } cases[] = {{"own flag off", false}, {"parent off", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The previous case ended by destroying its object, which left lines in the shared list.
        Recorder::Calls().clear();
        Engine::GameObject* o = Make("o");
        Engine::GameObject* switched = o;
        if (k.parentInactive) {
            switched = Make("parent");
            o->SetParent(switched);
        }
        // Has to come before AddComponent, because on an active object Awake and OnEnable would
        // run immediately.
        switched->SetActive(false);
        o->AddComponent<Recorder>("a");
        Step();
        EXPECT_TRUE(Recorder::Calls().empty());
        switched->SetActive(true);
        EXPECT_EQ(Recorder::Take(), (Lines{"a:Awake", "a:OnEnable"}));
        Step();
        EXPECT_EQ(Recorder::Take(), (Lines{"a:Start", "a:Update", "a:LateUpdate"}));
        // In the second case this is the parent, and its child goes with it, so nothing carries
        // over.
        world().Destroy(switched);
        Step();
    }
}

TEST_F(WorldTest, ComponentMadeDuringUpdateStartsInTheNextFrame) {
    MakeRecorder("a", {{"Update", [this](Recorder&) {
                            // Limited to the first frame, as otherwise each update would make
                            // another "b".
                            if (world().frameCount() == 1) MakeRecorder("b");
                        }}});
    Recorder::Take();
    Step();
    EXPECT_EQ(Recorder::Take(),
              (Lines{"a:Start", "a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}));
    // All pending starts run before any update, so the newcomer's Start precedes even the update
    // of the older "a".
    Step();
    EXPECT_EQ(Recorder::Take(),
              (Lines{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(WorldTest, UpdatesKeepCreationOrderAcrossDestroysAndAdditions) {
    MakeRecorder("a");
    Recorder* b = MakeRecorder("b");
    MakeRecorder("c");
    Step();
    // Requested between frames, so "b" is gone before the next frame's updates. "d" is then added
    // behind "c" and must not take over the place of "b".
    world().Destroy(&b->gameObject());
    MakeRecorder("d");
    Step();
    // Only the following frame is compared, once the removal and the start of "d" are done.
    Recorder::Calls().clear();
    Step();
    // The colon keeps late updates out of this filter, since "a:LateUpdate" does not contain
    // ":Update".
    EXPECT_EQ(Recorder::Filter(":Update"), (Lines{"a:Update", "c:Update", "d:Update"}));
    EXPECT_EQ(Recorder::Filter("LateUpdate"),
              (Lines{"a:LateUpdate", "c:LateUpdate", "d:LateUpdate"}));
}

// A component disabled from its creation sits out of the frame until enabled, then starts before
// its first update and updates at its place in creation order.
TEST_F(WorldTest, DisabledFromCreationStartsWhenEnabledAndKeepsItsPlace) {
    MakeRecorder("a");
    Engine::GameObject* o = Make("x");
    // With the object off, the component can be disabled before any of its creation calls have
    // run. Added to an active object, it would get OnEnable at once.
    o->SetActive(false);
    auto* x = o->AddComponent<Recorder>("x");
    x->SetEnabled(false);
    o->SetActive(true);
    MakeRecorder("b");
    Step(2);
    // Activating the object ran Awake, but OnEnable and Start wait for the component's own flag.
    EXPECT_EQ(Recorder::Filter("x:"), (Lines{"x:Awake"}));
    // Enabled and disabled again between two frames: still no start.
    x->SetEnabled(true);
    x->SetEnabled(false);
    Step();
    EXPECT_EQ(Recorder::Filter("x:Start"), Lines{});
    x->SetEnabled(true);
    // Drops the OnEnable that enabling has just caused, so that Start can be expected as the first
    // line of the frame.
    Recorder::Calls().clear();
    Step();
    // "x" starts later than "b" but was created earlier, so it updates between "a" and "b".
    EXPECT_EQ(Recorder::Filter("Update"), (Lines{"a:Update", "x:Update", "b:Update", "a:LateUpdate",
                                                 "x:LateUpdate", "b:LateUpdate"}));
    EXPECT_EQ(Recorder::Calls().front(), "x:Start");
}

TEST_F(WorldTest, DestroyIsCarriedOutAtTheEndOfTheFrame) {
    struct Case {
        const char* name;
        bool wholeObject;
    } cases[] = {{"object", true}, {"component", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Recorder* victim = nullptr;
        Recorder* killer = MakeRecorder("a", {{"Update", [&](Recorder& self) {
                                                   // Idle until the test names a victim, so the first
                                                   // frame can pass normally.
                                                   if (!victim) return;
                                                   if (k.wholeObject)
                                                       self.world().Destroy(&victim->gameObject());
                                                   else
                                                       self.world().Destroy(victim);
                                                   // Cleared after one request, so later updates of the
                                                   // killer do not ask again for something already
                                                   // gone.
                                                   victim = nullptr;
                                               }}});
        Recorder* b = MakeRecorder("b");
        Engine::Ref<Recorder> component(b);
        Engine::Ref<Engine::GameObject> object(&b->gameObject());
        // Gets both starts out of the way, leaving only updates and the destruction in the
        // compared frame.
        Step();
        Recorder::Calls().clear();
        victim = b;
        Step();
        // The request comes during the first update, yet the victim still gets its Update and
        // LateUpdate. Its OnDisable and OnDestroy follow after the last late update.
        EXPECT_EQ(Recorder::Take(), (Lines{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate",
                                           "b:OnDisable", "b:OnDestroy"}));
        EXPECT_FALSE(component);
        EXPECT_EQ(component.get(), nullptr);
        // Destroying just the component leaves its object alive, so this handle still finds it.
        EXPECT_EQ(static_cast<bool>(object), !k.wholeObject);
        Step();
        EXPECT_EQ(Recorder::Take(), (Lines{"a:Update", "a:LateUpdate"}));
        // The killer's hook refers to variables of this loop pass, so it must not outlive the
        // pass. The step below carries the destruction out before any update could call the hook.
        world().Destroy(&killer->gameObject());
        if (object) world().Destroy(object.get());
        Step();
        Recorder::Calls().clear();
    }
}

TEST_F(WorldTest, ChildrenAreDestroyedWithTheirParent) {
    Recorder* p = MakeRecorder("p");
    Recorder* c = MakeRecorder("c");
    Recorder* g = MakeRecorder("g");
    Recorder* other = MakeRecorder("other");
    c->gameObject().SetParent(&p->gameObject());
    g->gameObject().SetParent(&c->gameObject());
    // Handles rather than raw pointers, because they can still be asked once the objects are gone.
    Engine::Ref<Recorder> refs[] = {p, c, g};
    Step();
    Recorder::Take();
    world().Destroy(&p->gameObject());
    Step();  // asked between frames: carried out before this frame's updates
    // Each object is finished with OnDisable and OnDestroy before its child's turn, from the top
    // down. The unrelated object then has an ordinary frame.
    EXPECT_EQ(Recorder::Take(),
              (Lines{"p:OnDisable", "p:OnDestroy", "c:OnDisable", "c:OnDestroy", "g:OnDisable",
                     "g:OnDestroy", "other:Update", "other:LateUpdate"}));
    for (auto& r : refs) EXPECT_FALSE(r);
    EXPECT_EQ(world().objectCount(), 1u);
    EXPECT_EQ(world().FindAllRoots(), std::vector<Engine::GameObject*>{&other->gameObject()});
}

TEST_F(WorldTest, PauseReachesActiveComponentsAndQuitDestroysEverything) {
    MakeRecorder("a");
    Recorder* disabled = MakeRecorder("d");
    // Disabled only after creation, so it has been awake and still has to hear of quitting and
    // destruction.
    disabled->SetEnabled(false);
    Engine::GameObject* asleep = Make("s");
    asleep->SetActive(false);
    asleep->AddComponent<Recorder>("s");  // never created: its object never was active
    Recorder* kept = MakeRecorder("k");
    // Surviving a scene load gives no protection from quitting, as the list after Quit shows.
    world().DontDestroyOnLoad(&kept->gameObject());
    Step();
    Recorder::Take();

    world().Pause(true);
    world().Pause(false);
    // Pausing passes over "d", which is disabled, and "s", which was never created.
    EXPECT_EQ(Recorder::Take(),
              (Lines{"a:Pause(true)", "k:Pause(true)", "a:Pause(false)", "k:Pause(false)"}));

    world().Quit();
    EXPECT_TRUE(world().quitting());
    // Every created component hears of the quit before the first one is destroyed. "d" gets no
    // OnDisable because it is already disabled, and "s" gets nothing at all.
    EXPECT_EQ(Recorder::Take(),
              (Lines{"a:OnApplicationQuit", "d:OnApplicationQuit", "k:OnApplicationQuit",
                     "a:OnDisable", "a:OnDestroy", "d:OnDestroy", "k:OnDisable", "k:OnDestroy"}));
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(WorldTest, QuitFromAnUpdateDestroysEverythingAtTheFrameEnd) {
    for (const char* tag : {"a", "quitter", "b"}) MakeRecorder(tag);
    Step();
    Recorder::Take();
    // The hook is added after a normal first frame, so quitting starts from the middle of a
    // running set: one component updates before it and one after.
    world().FindObjectByName("quitter")->GetComponent<Recorder>()->hooks["Update"] =
        [](Recorder& self) { self.world().Quit(); };
    Step();
    // The quit messages go out inside the Quit call, ahead of the update of "b". Destruction waits
    // until the remaining updates and late updates are done.
    EXPECT_EQ(Recorder::Take(),
              (Lines{"a:Update", "quitter:Update", "a:OnApplicationQuit",
                     "quitter:OnApplicationQuit", "b:OnApplicationQuit", "b:Update", "a:LateUpdate",
                     "quitter:LateUpdate", "b:LateUpdate", "a:OnDisable", "a:OnDestroy",
                     "quitter:OnDisable", "quitter:OnDestroy", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(WorldTest, CurrentIsTheLiveWorldWhateverOrderWorldsGoIn) {
    EXPECT_EQ(Engine::World::Current(), &world());
    // Replaces the fixture's world, and the new one has to become current in its place.
    Engine::World& remade = Remake({});
    EXPECT_EQ(Engine::World::Current(), &remade);
    {
        auto second = std::make_unique<Engine::World>();
        auto third = std::make_unique<Engine::World>();
        second.reset();  // not the last made: the current world stays
        EXPECT_EQ(Engine::World::Current(), third.get());
        // This one was current, so its removal has to hand the role back to the remaining live
        // world.
        third.reset();
    }
    EXPECT_EQ(Engine::World::Current(), &remade);
}

TEST(WorldPreferences, AStoreThatCannotBeOpenedIsSaidAtOnceAndKeptInMemory) {
    TestSupport::TempFolder data;
    struct Case {
        const char* name;
        bool blocked;  // a folder where the store's file belongs
        bool kept;
    } cases[] = {{"usable folder", false, true}, {"store file blocked", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = data / c.name;
        // A directory with content in the store file's place cannot be opened as a file, which
        // brings about the failure without touching permissions.
        std::filesystem::create_directories(c.blocked ? folder + "/prefs.db/x" : folder);
        Engine::World world({.persistentDataPath = folder});
        EXPECT_EQ(world.preferencesKept(), c.kept);
        // Counted straight after construction, so the message must come from opening the store and
        // not from the first write.
        EXPECT_EQ(world.log().Count("progress will not be kept: "), c.kept ? 0u : 1u);
        world.prefs().SetInt("k", 1);  // kept in memory either way
        EXPECT_EQ(world.prefs().GetInt("k", 0), 1);
    }
}

TEST(WorldLog, WarningsAndErrorsAreKeptWhileTheLogIsOff) {
    Engine::World world;
    std::vector<std::string> sunk;
    world.log().sink = [&](const Engine::LogLine& l) { sunk.push_back(l.text); };
    world.log().enabled = false;
    world.log().Info("info");
    world.log().Warning("warning");
    world.log().Error("error");
    EXPECT_EQ(sunk, (Lines{"warning", "error"}));
    // The info line was not merely held back from the sink, it is absent from the log's own record
    // too.
    EXPECT_FALSE(world.log().Contains("info"));
}

// Makes an object each frame, moves it by a random step and destroys an older one every third
// frame, writing what its world hands out: slots, live handles, the transform epoch, draws.
class Churn : public Engine::Component {
  public:
    // Keeps a reference to the trace, so the caller's list must outlive the component.
    Churn(std::vector<std::string>& trace, int perFrame) : trace_(trace), perFrame_(perFrame) {
        SetUpdates(Engine::Updates::Update);
    }

  protected:
    void Update() override {
        for (int i = 0; i < perFrame_; ++i) {
            Engine::GameObject* o = world().CreateObject("made");
            // The static call draws from the current world. With two worlds alive, the trace can
            // only repeat if the world being stepped is the current one.
            o->transform().SetLocalPosition({Engine::Random::Range(0.0f, 1.0f), 0, 0});
            made_.push_back(o);
            trace_.push_back("slot " + std::to_string(o->slot()));
        }
        // The middle of everything made so far goes. With one object per frame that is index 1 at
        // frame 3 and index 3 at frame 6. Removing from the middle frees slots out of order, which
        // puts their reuse to the test.
        if (++frames_ % 3 == 0) world().Destroy(made_[made_.size() / 2].get());
        // Handles of destroyed objects stay in the list and read as none, so this counts the
        // survivors.
        const auto live = std::count_if(made_.begin(), made_.end(),
                                        [](const Engine::Ref<Engine::GameObject>& r) { return r; });
        trace_.push_back("live " + std::to_string(live) + " epoch " +
                         std::to_string(world().transformEpoch()) + " draw " +
                         std::to_string(Engine::Random::Range(0, 1000000)));
    }

  private:
    std::vector<std::string>& trace_;
    int perFrame_;
    int frames_ = 0;
    std::vector<Engine::Ref<Engine::GameObject>> made_;
};

TEST(TwoWorlds, InterleavedWorldsHandOutWhatEachWouldAlone) {
    constexpr int kFrames = 12;
    // Seeds the world before the component exists, so its first draw already comes from the chosen
    // seed.
    auto run = [](Engine::World& w, std::vector<std::string>& trace, uint64_t seed, int perFrame) {
        w.random().Seed(seed);
        w.CreateObject("churn")->AddComponent<Churn>(trace, perFrame);
    };
    Lines alone;
    {
        // The reference run has its own scope, so this world is gone before the interleaved pair
        // is made.
        Engine::World a;
        run(a, alone, 1, 1);
        a.StepFrames(kFrames, 0.1f);
    }
    Lines first, second;
    Engine::World a;
    run(a, first, 1, 1);
    Engine::World b;
    run(b, second, 2, 3);
    for (int i = 0; i < kFrames; ++i) {
        a.Step(0.1f);
        // Two steps against one, with three objects a frame instead of one. After 12 rounds this
        // world has run 24 frames, so any shared counter, slot list or stream would upset the
        // first trace.
        b.Step(0.1f);
        b.Step(0.1f);  // the second world runs ahead
    }
    EXPECT_EQ(first, alone);
    EXPECT_NE(second, alone);
    // A handle never reaches into another world, even to an object in the same slot there.
    Engine::GameObject* inA = a.FindObjectByName("churn");
    Engine::GameObject* inB = b.FindObjectByName("churn");
    // Both were the first object in their world. Equal slots are what gives the next check its
    // meaning, as only the world can then tell the handles apart.
    ASSERT_EQ(inA->slot(), inB->slot());
    EXPECT_FALSE(Engine::Ref<Engine::GameObject>(inA) == Engine::Ref<Engine::GameObject>(inB));
    EXPECT_EQ(Engine::Ref<Engine::GameObject>(inA).get(), inA);
}

}  // namespace
