#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace {

using TestSupport::Recorder;

struct HandleTest : TestSupport::TestWorld {};

TEST_F(HandleTest, ADestroyedObjectReadsAsNoneEvenWhenItsSlotIsReused) {
    Recorder* first = MakeRecorder("first");
    Engine::Ref<Recorder> old(first);
    Engine::Ref<Engine::Component> asBase = old;
    Engine::Ref<Engine::GameObject> oldObject(&first->gameObject());
    EXPECT_TRUE(old == first);
    world().Destroy(&first->gameObject());
    Step();
    EXPECT_FALSE(old);
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(oldObject);
    EXPECT_TRUE(old == nullptr);

    // New objects take the freed slots; the old handles must not see them.
    Recorder* second = MakeRecorder("second");
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldObject);
    Engine::Ref<Recorder> fresh(second);
    EXPECT_EQ(fresh.get(), second);
    EXPECT_FALSE(fresh == old);
}

TEST(Handle, EmptyRefsAreNone) {
    Engine::Ref<Engine::Object> none;
    Engine::Ref<Engine::Object> null(nullptr);
    EXPECT_FALSE(none);
    EXPECT_FALSE(null);
    EXPECT_TRUE(none == null);
}

// Using a handle whose object is gone is a fault the world names; debug builds stop on it.
TEST_F(HandleTest, DereferencingADeadHandleIsReported) {
    Recorder* r = MakeRecorder("gone");
    Engine::Ref<Recorder> dead(r);
    world().Destroy(&r->gameObject());
    Step();
    EXPECT_FALSE(dead);  // reading it as none is no fault
    EXPECT_FALSE(dead.get());
    EXPECT_EQ(Logged("dereferenced"), 0u);
#ifdef NDEBUG
    EXPECT_EQ(dead.operator->(), nullptr);
    EXPECT_EQ(Logged("a handle was dereferenced after its object was destroyed"), 1u);
#else
    EXPECT_DEATH(dead->tag.size(), "dead handle dereferenced");
#endif
}

}  // namespace
