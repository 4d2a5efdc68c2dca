/*
 * Checks the saved flags and counters behind SaveDataUtil's static calls: their defaults, exact
 * keys, events and limits. The fixture holds a world and a reference to its preference store, so a
 * test can write through the statics and inspect the raw key, or plant a raw value and read it
 * back through them. The statics are never told which store to use; they must reach the one the
 * world holds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "game/data/SaveDataUtil.h"

namespace {

struct SaveDataUtilTest : ::testing::Test {
    Engine::World world;
    // Built from world, so it has to be declared after it. The reference is taken once; the test
    // that swaps the store reads only through SaveDataUtil afterwards.
    Engine::PreferenceStore& prefs = world.prefs();
};

TEST_F(SaveDataUtilTest, FreshInstallReadsEveryDefault) {
    EXPECT_TRUE(SaveDataUtil::IsSoundOn());
    EXPECT_TRUE(SaveDataUtil::IsVibrationOn());
    EXPECT_FALSE(SaveDataUtil::IsTapTutorialDone());
    EXPECT_FALSE(SaveDataUtil::IsLensTutorialDone());
    EXPECT_FALSE(SaveDataUtil::IsStageCleared(0));
    EXPECT_EQ(SaveDataUtil::GetStageProgress(0), 0);
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), 0);
    EXPECT_EQ(SaveDataUtil::GetMagnifyLensPresentCount(), 0);
    EXPECT_EQ(SaveDataUtil::GetShowInterstitialCount(), 0);
    // -1 stands for no stage yet, because 0 is itself a valid index, as the stage 0 reads above
    // show.
    EXPECT_EQ(SaveDataUtil::LastStageIndex(), -1);
    EXPECT_EQ(SaveDataUtil::DownloadVersion(), "");
}

TEST_F(SaveDataUtilTest, EachWriteLandsUnderItsExactKey) {
    struct Case {
        std::function<void()> write;
        const char* key;
        int value;
    };
    const Case cases[] = {
        {[] { SaveDataUtil::SetIsTapTutorialDone(true); }, "IsTapTutorialDone", 1},
        {[] { SaveDataUtil::SetIsLensTutorialDone(true); }, "IsLensTutorialDoneStr", 1},
        {[] { SaveDataUtil::SetIsSoundOn(false); }, "IsSoundOn", 0},
        {[] { SaveDataUtil::SetIsVibrationOn(false); }, "IsVibrationOn", 0},
        {[] { SaveDataUtil::SetLastStageIndex(4); }, "LastStageIndex", 4},
        {[] { SaveDataUtil::SetStageCleared(3); }, "StageClearStatus3", 1},
        {[] { SaveDataUtil::SetStageProgress(3, 45); }, "StageProgress3", 45},
        {[] { SaveDataUtil::SetStageProgress(12, 7); }, "StageProgress12", 7},
        {[] { SaveDataUtil::AddMagnifyLensCount(2); }, "HasMagnifyLensCount", 2},
        {[] { SaveDataUtil::UseMagnifyLensPresent(); }, "MagnifyLensPresentCount", 1},
        {[] { SaveDataUtil::IncrementShowInterstitialCount(); }, "ShowInterstitialCount", 1},
    };
    for (const Case& c : cases) {
        // The counters add to what is stored, so a value left by an earlier case would change the
        // expected result.
        prefs.DeleteAll();
        c.write();
        // No case writes -999, so a key that was never written cannot pass for a stored 0.
        EXPECT_EQ(prefs.GetInt(c.key, -999), c.value) << c.key;
    }
    prefs.DeleteAll();
    SaveDataUtil::SetIsLensTutorialDone(true);
    SaveDataUtil::SetStageCleared(3);
    EXPECT_FALSE(prefs.HasKey("IsLensTutorialDone"));
    // The index goes into the key as given, not shifted by one.
    EXPECT_FALSE(prefs.HasKey("StageClearStatus2"));
    SaveDataUtil::SetDownloadVersion("1.2.3");
    EXPECT_EQ(prefs.GetString("FirstDLVerNum"), "1.2.3");
    EXPECT_EQ(SaveDataUtil::DownloadVersion(), "1.2.3");
}

TEST_F(SaveDataUtilTest, AnyStoredNumberButZeroReadsAsTrue) {
    // Planted as raw numbers because the setters take a bool and could not store 2 or -1.
    for (int stored : {1, 2, -1, 0}) {
        prefs.SetInt("IsSoundOn", stored);
        prefs.SetInt("StageClearStatus0", stored);
        EXPECT_EQ(SaveDataUtil::IsSoundOn(), stored != 0) << stored;
        EXPECT_EQ(SaveDataUtil::IsStageCleared(0), stored != 0) << stored;
    }
}

TEST_F(SaveDataUtilTest, LensCountChangesPublishAfterStoring) {
    std::vector<int> seen;
    // The event carries no value, so the callback reads the count itself. Publishing before
    // storing would record 0, 1, 0 instead of 1, 0, -1.
    auto sub = SaveDataUtil::OnSoundStatusMagnifyLensCount().Subscribe(
        [&](Engine::Unit) { seen.push_back(SaveDataUtil::GetHasMagnifyLensCount()); });
    SaveDataUtil::AddMagnifyLensCount(1);
    SaveDataUtil::UseMagnifyLens();
    SaveDataUtil::UseMagnifyLens();
    SaveDataUtil::UseMagnifyLensPresent();
    SaveDataUtil::IncrementShowInterstitialCount();
    EXPECT_EQ(seen, (std::vector<int>{1, 0, -1}));
}

TEST_F(SaveDataUtilTest, EverySoundWritePublishesTheWrittenValue) {
    std::vector<bool> seen;
    auto sub = SaveDataUtil::OnSoundStatusChange().Subscribe([&](bool on) { seen.push_back(on); });
    int lensEvents = 0;
    auto lens = SaveDataUtil::OnSoundStatusMagnifyLensCount().Subscribe(
        [&](Engine::Unit) { ++lensEvents; });
    SaveDataUtil::SetIsSoundOn(false);
    // Writing the same value again still publishes, so listeners must accept repeats.
    SaveDataUtil::SetIsSoundOn(false);
    SaveDataUtil::SetIsSoundOn(true);
    SaveDataUtil::SetIsVibrationOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(lensEvents, 0);
}

TEST_F(SaveDataUtilTest, CountersStopAtTheEndsOfTheIntRange) {
    SaveDataUtil::AddMagnifyLensCount(INT_MAX);
    SaveDataUtil::AddMagnifyLensCount(1);
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), INT_MAX);
    SaveDataUtil::AddMagnifyLensCount(INT_MIN);
    // INT_MAX plus INT_MIN is -1, so it takes this second add to run past the lower end.
    SaveDataUtil::AddMagnifyLensCount(INT_MIN);
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), INT_MIN);
    SaveDataUtil::UseMagnifyLens();
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), INT_MIN);
}

TEST_F(SaveDataUtilTest, AfterTheStoreIsClearedEveryReadIsItsDefaultAgain) {
    SaveDataUtil::SetIsSoundOn(false);
    SaveDataUtil::SetStageCleared(0);
    SaveDataUtil::AddMagnifyLensCount(3);
    SaveDataUtil::SetDownloadVersion("1.0.0");
    // Clears the store without telling SaveDataUtil, so a value cached there would show up in the
    // reads below.
    prefs.DeleteAll();
    EXPECT_TRUE(SaveDataUtil::IsSoundOn());
    EXPECT_FALSE(SaveDataUtil::IsStageCleared(0));
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), 0);
    EXPECT_EQ(SaveDataUtil::DownloadVersion(), "");
}

TEST_F(SaveDataUtilTest, GoesThroughTheStoreTheWorldUses) {
    auto own = Engine::MakeMemoryPreferenceStore();
    own->SetInt("HasMagnifyLensCount", 5);
    world.SetPreferenceStore(std::move(own));
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), 5);
}

}  // namespace
