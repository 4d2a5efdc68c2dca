/*
 * Tests the asset cache and the lookup of resource names. The cache keeps loaded assets alive
 * until an unload request, carried out at the next step, drops those that nothing else holds.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

namespace {

using TestSupport::TestSettings;

struct ResourcesTest : TestSupport::TestWorld {
    Engine::Resources& resources() { return world().resources(); }
};

TEST_F(ResourcesTest, UnloadUnusedAssetsReleasesOnlyWhatNothingHolds) {
    world().scenes().LoadScene("test/Refs");  // holds its settings asset and the star template
    // Weak pointers watch the assets without holding them; the pointer Load returns dies with the
    // statement.
    std::weak_ptr<TestSettings> unused =
        resources().Load<TestSettings>("scenes/test/assets/Unused");
    std::weak_ptr<TestSettings> held =
        resources().Load<TestSettings>("scenes/test/assets/Settings");
    EXPECT_EQ(resources().cachedCount(), 3u);

    auto op = world().scenes().UnloadUnusedAssets();
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(unused.expired());
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(unused.expired());
    EXPECT_FALSE(held.expired());
    // Still the same object, so the cache kept its entry and did not load a second copy.
    EXPECT_EQ(resources().Load<TestSettings>("scenes/test/assets/Settings"), held.lock());

    world().scenes().LoadScene("test/Empty", Engine::LoadSceneMode::Single);
    // Lets the old scene go first; its objects still hold the settings until then.
    Step();
    world().scenes().UnloadUnusedAssets();
    Step();
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(resources().cachedCount(), 0u);
}

TEST_F(ResourcesTest, NamesThatWouldLeaveTheResourcesFolderResolveToNothing) {
    // Empty, climbing, absolute and backslash names are all refused, even where ".." comes after a
    // valid folder.
    for (const char* name :
         {"", "../secrets", "scenes/../../etc/passwd", "/etc/passwd", "scenes\\x"}) {
        EXPECT_EQ(resources().Resolve(name), "") << name;
        EXPECT_FALSE(resources().LoadText(name)) << name;
    }
    EXPECT_TRUE(resources().LoadText("scenes/test/Empty"));  // the .json is found without naming it
}

}  // namespace
