/*
 * Checks how long the device vibrates for each kind of feedback, and that the saved vibration
 * setting silences it. The static TapticManager calls leave their vibrations in the Haptics object
 * of the test's world; Take reads and empties that record, so each expectation sees just the calls
 * made since the previous one.
 */
#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "game/data/SaveDataUtil.h"
#include "game/flow/TapticManager.h"
#include "support/TestWorld.h"

namespace {

using Impact = TapticManager::ImpactFeedback;
using Notice = TapticManager::NotificationFeedback;

class TapticManagerTest : public TestSupport::TestWorld {
  protected:
    // Milliseconds of each vibration so far, emptied.
    std::vector<int> Take() {
        std::vector<int> out;
        for (const auto& v : Engine::Haptics::Of(world()).vibrations())
            out.push_back(v.milliseconds);
        Engine::Haptics::Of(world()).Clear();
        return out;
    }
};

TEST_F(TapticManagerTest, EachFeedbackKindHasItsDuration) {
    // An empty list means no vibration is requested at all, not one of zero milliseconds; the
    // value cast from 9 must end the same way.
    const std::pair<Impact, std::vector<int>> impacts[] = {
        {Impact::Light, {16}}, {Impact::Medium, {50}}, {Impact::Heavy, {200}},
        {Impact::Soft, {}},    {Impact::Rigid, {}},    {static_cast<Impact>(9), {}},
    };
    for (const auto& [kind, ms] : impacts) {
        TapticManager::Impact(kind);
        EXPECT_EQ(Take(), ms) << static_cast<int>(kind);
    }
    TapticManager::Notification(Notice::Success);
    TapticManager::Notification(Notice::Warning);
    TapticManager::Notification(Notice::Error);
    TapticManager::Selection();
    TapticManager::TapButton();
    EXPECT_EQ(Take(), (std::vector<int>{150, 150, 500, 16, 16}));
    EXPECT_TRUE(TapticManager::IsSupport());
}

TEST_F(TapticManagerTest, VibrationOffSilencesEveryKind) {
    SaveDataUtil::SetIsVibrationOn(false);
    TapticManager::Impact(Impact::Medium);
    TapticManager::Notification(Notice::Error);
    TapticManager::Selection();
    EXPECT_TRUE(Take().empty());
    SaveDataUtil::SetIsVibrationOn(true);
    // The same call that was silent above now gives 50 ms, so a changed setting applies at once.
    TapticManager::Impact(Impact::Medium);
    EXPECT_EQ(Take(), std::vector<int>{50});
}

}  // namespace
