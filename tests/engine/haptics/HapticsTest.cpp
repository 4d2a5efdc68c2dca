/*
 * Checks that a world's haptics object keeps a record of the kind, length and time of a vibration,
 * and that another world starts with an empty record.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "support/TestWorld.h"

namespace {

struct HapticsTest : TestSupport::TestWorld {};

TEST_F(HapticsTest, RecordsEachVibrationAndIgnoresEmptyOnes) {
    auto& haptics = Engine::Haptics::Of(world());
    Step();
    haptics.Vibrate(50, "Impact.Medium");
    haptics.Vibrate(0, "Impact.Soft");
    haptics.Vibrate(-5);
    // Lengths of 0 and -5 add no entry, so index 0 is the 50 call.
    ASSERT_EQ(haptics.vibrations().size(), 1u);
    EXPECT_EQ(haptics.vibrations()[0].kind, "Impact.Medium");
    EXPECT_EQ(haptics.vibrations()[0].milliseconds, 50);
    EXPECT_DOUBLE_EQ(haptics.vibrations()[0].time, world().realtimeSinceStartup());
    // Each world has its own.
    Engine::World other;
    EXPECT_TRUE(Engine::Haptics::Of(other).vibrations().empty());
}

}  // namespace
