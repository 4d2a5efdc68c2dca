/*
 * Pins how the consent answer and the settled mark are stored: as integers under two fixed keys,
 * with a save after each write. The static calls work on the current world's store; without a
 * world the reads give their defaults and writes are dropped.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"
#include "game/launch/SpyPreferenceStore.h"
#include "support/TestWorld.h"

namespace {

using Prefs = Zu::Kesh::PrivacyTrackingConsentPrefs;

class PrivacyTrackingConsentPrefsTest : public TestSupport::TestWorld {};

TEST_F(PrivacyTrackingConsentPrefsTest, NothingStoredReadsApprovedAndOpen) {
    EXPECT_TRUE(Prefs::TrackingApproved());
    EXPECT_FALSE(Prefs::ConsentDialogShown());
}

TEST_F(PrivacyTrackingConsentPrefsTest, OnlyOneReadsTrue) {
    struct Case {
        int stored;
        bool reads;
    };
    // For the answer, a wrong value is not the same as a missing one: a stored 2 reads as refused,
    // while no value reads as approved.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        world().prefs().SetInt(Prefs::TrackingApprovedPlayerPrefsKey, c.stored);
        world().prefs().SetInt(Prefs::ConsentDialogShownPlayerPrefsKey, c.stored);
        EXPECT_EQ(Prefs::TrackingApproved(), c.reads);
        EXPECT_EQ(Prefs::ConsentDialogShown(), c.reads);
    }
}

TEST_F(PrivacyTrackingConsentPrefsTest, WritesStoreTheIntegersTheKeysName) {
    Prefs::DisapproveTracking();
    // The key is spelled out so that changing the constant fails here, since answers already
    // stored would no longer be found. The -9 keeps a missing key from passing as 0.
    EXPECT_EQ(world().prefs().GetInt("57a7125d7d5249b5aa7c1d724b02eaeb", -9), 0);
    Prefs::ApproveTracking();
    EXPECT_EQ(world().prefs().GetInt("57a7125d7d5249b5aa7c1d724b02eaeb", -9), 1);
    Prefs::ActivateConsentDialogShown();
    EXPECT_EQ(world().prefs().GetInt("679881c151864ffaa8fd30e091aeebdb", -9), 1);
}

TEST_F(PrivacyTrackingConsentPrefsTest, EveryWriteIsSavedAtOnce) {
    std::vector<std::string> calls;
    world().SetPreferenceStore(std::make_unique<LaunchTest::SpyStore>(calls));
    Prefs::DisapproveTracking();
    Prefs::ActivateConsentDialogShown();
    Prefs::ApproveTracking();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"57a7=0", "save", "6798=1", "save", "57a7=1", "save"}));
}

TEST(PrivacyTrackingConsentPrefsNoWorld, ReadsDefaultsAndWritesNothing) {
    Prefs::DisapproveTracking();
    EXPECT_TRUE(Prefs::TrackingApproved());
    EXPECT_FALSE(Prefs::ConsentDialogShown());
}

}  // namespace
