// The consent toggle and the privacy link on the main scene's panel.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/launch/ApproveTrackingButton.h"
#include "game/launch/PrivacyLink.h"
#include "game/launch/PrivacyTrackingConsent.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"
#include "support/TestWorld.h"

namespace {

using Prefs = Zu::Kesh::PrivacyTrackingConsentPrefs;

// Counts the switches it gets.
struct CountingTool : Zu::Kesh::IPrivacyTrackingTool {
    // Points at the fixture's list, which the tools share, so the list has to outlive them.
    std::vector<std::string>* calls;
    explicit CountingTool(std::vector<std::string>* c) : calls(c) {}
    Engine::Task<void> Init(bool) override { co_return; }
    void OptIn() override { calls->push_back("in"); }
    void OptOut() override { calls->push_back("out"); }
};

class ApproveTrackingButtonTest : public TestSupport::TestWorld {
  protected:
    // The main scene's panel, from the scene file itself.
    void LoadPanel() {
        world().scenes().LoadScene("Main");
        Step(2);
        panel = world().FindObjectByName("PrivacyPanel");
        ASSERT_NE(panel, nullptr);
        toggle = panel->FindChild("TrackingToggle");
    }
    // Makes the flow with neither developer info nor a dialog template, since a tap needs only its
    // tools.
    void MakeController() {
        Zu::ZuL::PrivacyTrackingConsent::Tools tools;
        for (int i = 0; i < 6; ++i) tools.push_back(std::make_shared<CountingTool>(&calls));
        consent = Zu::ZuL::PrivacyTrackingConsent::Create(tools, nullptr, nullptr);
    }
    void Tap() { toggle->GetComponent<Engine::Button>()->Click(); }
    bool On() { return toggle->FindChild("On")->activeSelf(); }
    bool Off() { return toggle->FindChild("Off")->activeSelf(); }

    // Declared before consent so that it is destroyed after it: the tools behind consent write
    // here.
    std::vector<std::string> calls;
    std::shared_ptr<Zu::ZuL::PrivacyTrackingConsent> consent;
    Engine::GameObject* panel = nullptr;
    Engine::GameObject* toggle = nullptr;
};

TEST_F(ApproveTrackingButtonTest, HiddenWhileTheQuestionIsOpen) {
    LoadPanel();
    EXPECT_FALSE(toggle->activeSelf());
}

TEST_F(ApproveTrackingButtonTest, AfterADisagreeATapApprovesAndSwitchesEveryAdapter) {
    // The stored state goes in before the scene loads, so the toggle starts from it: the settled
    // question makes it visible and the refusal picks Off.
    Prefs::DisapproveTracking();
    Prefs::ActivateConsentDialogShown();
    MakeController();
    LoadPanel();
    ASSERT_TRUE(toggle->activeSelf());
    EXPECT_TRUE(Off());
    EXPECT_FALSE(On());
    Tap();
    EXPECT_TRUE(Prefs::TrackingApproved());
    // Exactly six entries means one OptIn per tool, and also that creating the flow recorded no
    // switch of its own.
    EXPECT_EQ(calls, std::vector<std::string>(6, "in"));
    EXPECT_TRUE(On());
    EXPECT_FALSE(Off());
    Tap();  // a second tap restores the first answer
    EXPECT_FALSE(Prefs::TrackingApproved());
    // The six "in" entries of the first tap are still in the list, so the "out" entries are
    // counted instead of comparing the whole list.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "out"), 6);
    EXPECT_TRUE(Prefs::ConsentDialogShown());
}

TEST_F(ApproveTrackingButtonTest, AChangeMadeElsewhereShowsOnTheNextPauseOrResume) {
    Prefs::ActivateConsentDialogShown();
    LoadPanel();
    EXPECT_TRUE(On());
    Prefs::DisapproveTracking();
    // No frame or pause has come since the write, so the toggle still shows the old answer.
    // Pausing makes it read the store again.
    EXPECT_TRUE(On());
    world().Pause(true);
    EXPECT_TRUE(Off());
}

TEST_F(ApproveTrackingButtonTest, WithoutALaunchATapLogsAndChangesNothing) {
    Prefs::ActivateConsentDialogShown();
    LoadPanel();
    world().log().enabled = true;  // the game keeps it for development builds
    // This test makes no flow, so the tap finds no controller; the stored answer keeps its
    // approved default.
    Tap();
    EXPECT_EQ(Logged("PrivacyTrackingConsent is null"), 1u);
    EXPECT_TRUE(Prefs::TrackingApproved());
}

TEST_F(ApproveTrackingButtonTest, TheNewestFlowIsTheController) {
    MakeController();
    // Holding the first flow keeps it alive while the second is made, so the two cannot share an
    // address and the inequality below proves a replacement.
    auto first = consent;
    MakeController();
    EXPECT_EQ(Zu::ZuL::PrivacyTrackingConsent::Controller(), consent);
    EXPECT_NE(Zu::ZuL::PrivacyTrackingConsent::Controller(), first);
}

TEST_F(ApproveTrackingButtonTest, ThePrivacyLinkOpensItsUrlEvenAnEmptyOne) {
    LoadPanel();
    panel->FindChild("PrivacyLink")->GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(world().platform().openedUrls,
              std::vector<std::string>{"https://marrowby.example/privacy"});
    Engine::GameObject* bare = Make("bare");
    bare->AddComponent<Engine::Button>();
    bare->AddComponent<PrivacyLink>();
    Step();
    bare->GetComponent<Engine::Button>()->Click();
    // The newest entry is the one to check, as the panel's link has already put its own URL in the
    // list.
    EXPECT_EQ(world().platform().openedUrls.back(), "");
}

}  // namespace
