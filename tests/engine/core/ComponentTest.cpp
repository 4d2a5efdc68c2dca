/*
 * Checks which frame handlers the world calls on a component and how a component's lifecycle
 * advances. Small components write their calls to a list or run a hook, and the tests step the
 * world between changes. Starting and destroying take effect during a step, so the order of
 * changes and steps matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace {

using Engine::Lifecycle;
using Engine::Updates;
using Lines = std::vector<std::string>;

// Overrides both frame handlers and asks for `asked` of them.
class Asker : public Engine::Component {
  public:
    Asker(Updates asked, Lines& out) : out_(out) { SetUpdates(asked); }

  protected:
    void Update() override { out_.push_back("Update"); }
    void LateUpdate() override { out_.push_back("LateUpdate"); }

  private:
    Lines& out_;
};

struct ComponentTest : TestSupport::TestWorld {};

TEST_F(ComponentTest, OnlyTheFrameHandlersAskedForAreCalled) {
    const struct {
        Updates asked;
        Lines frame;
    } cases[] = {
        {Updates::None, {}},
        {Updates::Update, {"Update"}},
        {Updates::LateUpdate, {"LateUpdate"}},
        {Updates::Both, {"Update", "LateUpdate"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.asked));
        Lines got;
        Make("asker")->AddComponent<Asker>(k.asked, got);
        Step(2);
        // Two frames were stepped, so Both must give Update, LateUpdate, Update, LateUpdate:
        // interleaved by frame, not grouped by handler.
        Lines twice = k.frame;
        twice.insert(twice.end(), k.frame.begin(), k.frame.end());
        EXPECT_EQ(got, twice);
        // The asker holds a reference to this pass's list, so it is destroyed, and a step run,
        // before the list goes away.
        world().Destroy(world().FindObjectByName("asker"));
        Step();
    }
}

TEST_F(ComponentTest, LifecycleMovesForwardAndWaitsWhileSwitchedOff) {
    Engine::GameObject* o = Make("o");
    o->SetActive(false);
    // Starts at a value the final check rejects, so a hook that never ran fails the test. The
    // state is copied inside the hook because the component must not be read after its
    // destruction.
    Lifecycle inDestroy = Lifecycle::Created;
    auto* r = o->AddComponent<TestSupport::Recorder>(
        "r", TestSupport::Recorder::Hooks{{"OnDestroy", [&](TestSupport::Recorder& self) {
                                               inDestroy = self.lifecycle();
                                           }}});
    EXPECT_EQ(r->lifecycle(), Lifecycle::Created);  // its object was never active
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(r->lifecycle(), Lifecycle::Awoken);  // disabled: not queued to start
    Step();
    EXPECT_EQ(r->lifecycle(), Lifecycle::Awoken);
    r->SetEnabled(true);
    // Enabling only queues the start; OnDestroy aside, the step is what moves it on to Started.
    EXPECT_EQ(r->lifecycle(), Lifecycle::Starting);
    o->SetActive(false);  // switched off again before its start: waits in Awoken
    Step();
    EXPECT_EQ(r->lifecycle(), Lifecycle::Awoken);
    o->SetActive(true);
    Step();
    EXPECT_EQ(r->lifecycle(), Lifecycle::Started);
    world().Destroy(o);
    Step();
    EXPECT_EQ(inDestroy, Lifecycle::Destroying);
}

}  // namespace
