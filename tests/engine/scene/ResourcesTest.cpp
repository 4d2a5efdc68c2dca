#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileRead.h"
#include "support/BadFiles.h"
#include "support/Probe.h"
#include "support/TempFolder.h"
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

// A file is parsed once while its text stays the same, also past UnloadUnusedAssets; a changed
// file is parsed again, and a missing or broken one is reported each time.
TEST(ResourcesJson, AFileIsParsedAgainOnlyWhenItsTextChanged) {
    TestSupport::TempFolder folder;
    Engine::World world({.resourceDir = folder.path()});
    Engine::Resources& resources = world.resources();
    folder.Write("a.json", R"({"k": 1})");
    auto first = resources.LoadJson("a");
    ASSERT_TRUE(first);
    resources.ReleaseUnused();
    EXPECT_EQ(resources.LoadJson("a"), first);
    folder.Write("a.json", R"({"k": 2})");  // the same size: only the text tells
    auto changed = resources.LoadJson("a");
    ASSERT_TRUE(changed);
    EXPECT_EQ((*changed)["k"], 2);

    std::string invalid = "-";
    EXPECT_FALSE(resources.LoadJson("b", &invalid));
    EXPECT_EQ(invalid, "");
    folder.Write("b.json", "{broken");
    EXPECT_FALSE(resources.LoadJson("b", &invalid));
    EXPECT_NE(invalid, "");
    folder.Write("b.json", R"({"k": 3})");
    auto fixed = resources.LoadJson("b", &invalid);
    ASSERT_TRUE(fixed);
    EXPECT_EQ((*fixed)["k"], 3);
    EXPECT_EQ(invalid, "");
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

// A scene, table or template file in a bad state is bad content: one line naming it, and then the
// rule for a missing file.
TEST(ResourcesFiles, WhatIsNoRegularFileIsNotTextAndSaysWhatItIs) {
    for (const TestSupport::BadFile& bad : TestSupport::BadFiles()) {
        SCOPED_TRACE(bad.name);
        TestSupport::TempFolder root;
        Engine::World world;
        Engine::Resources resources(world, root.path());
        bad.plant(root / "table.tsv", Engine::kMaxTextFileBytes);
        EXPECT_FALSE(resources.LoadText("table"));
        EXPECT_EQ(world.log().Count("Not read: " + root / "table.tsv" + " is " + bad.name), 1u);
    }
}

TEST(ResourcesFiles, AFolderUnderTheBareNameLeavesTheFileBesideItToBeFound) {
    TestSupport::TempFolder root;
    Engine::World world;
    Engine::Resources resources(world, root.path());
    root.Write("scenes/Stage1/icon.png", "");
    root.Write("scenes/Stage1.json", "{}");
    EXPECT_EQ(resources.LoadText("scenes/Stage1"), "{}");
    EXPECT_TRUE(world.log().lines().empty());
}

}  // namespace
