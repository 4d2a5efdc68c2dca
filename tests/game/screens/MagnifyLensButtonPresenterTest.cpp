/*
 * Checks the lens button, which puts a ring on the partner of the selected item and is paid for
 * with an owned lens, a rewarded ad or, in a development build, nothing. Most tests set the lens
 * count and load the stage with Begin, select with TapItem, press, and then step the world so that
 * the ring or the ad can proceed. Results are read from the save data, the HUD objects, the design
 * events and the ad shows.
 */
#include <nlohmann/json.hpp>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdStageWorld.h"
#include "game/ads/InterstitialAdScheduler.h"
#include "game/data/SaveDataUtil.h"
#include "game/screens/MagnifyLensButtonPresenter.h"
#include "game/screens/NoFillAdsDialogPresenter.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/EventLog.h"

namespace {

using Marrowby::UI::MagnifyLensButtonPresenter;
using Reward = Sdk::AdFormatScript::Reward;
using StageTest::State;

class MagnifyLensButtonPresenterTest : public AdTest::AdStageWorld {
  protected:
    // In a development build a press without a lens is free, which would bypass the ad paths
    // tested here.
    MagnifyLensButtonPresenterTest() { world().platform().isDevelopmentBuild = false; }

    // The lens stage, ads loaded, `owned` lenses (after the starter one was granted).
    void Begin(int owned, Sdk::AdMediationScript script = {}) {
        // Marking the tutorial done before the stage loads keeps the starter lens from being
        // added, so the count is exactly `owned`.
        SaveDataUtil::SetIsLensTutorialDone(true);
        SaveDataUtil::AddMagnifyLensCount(owned);
        BeginAds(script);
        UnloadStage(world().scenes().GetActiveScene());
        LoadStage("test_stage/LensStage");
        Step();
    }
    // Searches the roots named "HUD" and returns the first match. The helpers below use the result
    // without a null check, so their paths must exist in the loaded stage.
    Engine::GameObject* Find(const std::string& path) {
        for (Engine::GameObject* root : world().FindAllRoots())
            if (root->name() == "HUD")
                if (Engine::GameObject* o = root->FindChild(path)) return o;
        return nullptr;
    }
    bool Active(const std::string& path) { return Find(path)->activeInHierarchy(); }
    bool Ring() { return Active("LensCircle"); }
    void PressLens() { Find("LensHint/Button")->GetComponent<Engine::Button>()->Click(); }
    MagnifyLensButtonPresenter* Lens() {
        return world().FindFirstObjectByType<MagnifyLensButtonPresenter>();
    }
};

TEST_F(MagnifyLensButtonPresenterTest, TheStarterLensComesOnceAndTheBadgesFollowTheCount) {
    BeginAds();
    UnloadStage(world().scenes().GetActiveScene());
    LoadStage("test_stage/LensStage");
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), 1);
    EXPECT_EQ(Find("LensHint/Button/Count/Text")->GetComponent<Engine::Label>()->text, "1");
    EXPECT_FALSE(Find("LensHint/Button")->activeSelf());  // hidden until an item is selected
    struct Case {
        int count;
        bool adBadge, countBadge;
    };
    // The ad badge belongs to a count of exactly 0 and the number badge to counts above 0, so -1
    // shows neither.
    for (const Case c : {Case{0, true, false}, Case{3, false, true}, Case{-1, false, false}}) {
        SCOPED_TRACE(c.count);
        // The save data takes differences, so the step to the wanted count is computed: from 1 to
        // 0 it adds -1, from 0 to 3 it adds 3, from 3 to -1 it adds -4. The badges must follow
        // without a frame in between.
        SaveDataUtil::AddMagnifyLensCount(c.count - SaveDataUtil::GetHasMagnifyLensCount());
        EXPECT_EQ(Find("LensHint/Button/AdIcon")->activeSelf(), c.adBadge);
        EXPECT_EQ(Find("LensHint/Button/Count")->activeSelf(), c.countBadge);
    }
    // The starter lens depends on whether it was given before, not on the count: loading again
    // with -1 leaves -1.
    UnloadStage(world().scenes().GetActiveScene());
    LoadStage("test_stage/LensStage");
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), -1);  // no second starter lens
}

TEST_F(MagnifyLensButtonPresenterTest, AnOwnedLensPointsAtThePartnerUntilThePairIsMade) {
    Begin(1);
    TapItem("Cup (1)");
    EXPECT_TRUE(Active("LensHint/Button"));
    PressLens();
    // The lens is spent at the press itself, while the ring is looked for after the next frame.
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), 0);
    EXPECT_TRUE(Find("LensHint/Button/AdIcon")->activeSelf());
    Step();
    ASSERT_TRUE(Ring());
    EXPECT_EQ(Lens()->trackedItem()->name(), "Cup (2)");
    const glm::vec2 ring =
        Find("LensCircle")->GetComponent<Engine::RectTransform>()->screenPosition();
    // The ring may be at most one screen unit away from the partner's position.
    EXPECT_NEAR(glm::distance(ring, ScreenOf(Item("Cup (2)"))), 0.0f, 1.0f);
    EXPECT_EQ(Design("use_glass"), 0u);  // paid with a lens
    // The second tap ends the selection: ring and button go in that frame.
    auto& input = Engine::Input::Of(world());
    // The touch is injected by hand, with its start and end in separate frames, so the state can
    // be checked in the very frame that ends it.
    input.Inject(0, Engine::TouchPhase::Began, ScreenOf(Item("Cup (2)")));
    Step();
    input.Inject(0, Engine::TouchPhase::Ended, ScreenOf(Item("Cup (2)")));
    Step();
    EXPECT_FALSE(Ring());
    EXPECT_FALSE(Active("LensHint/Button"));
}

TEST_F(MagnifyLensButtonPresenterTest, WithoutALensARewardedAdPaysForTheUseAndRestartsThePacing) {
    Begin(0);
    auto* scheduler = world().FindFirstObjectByType<Marrowby::Game::InterstitialAdScheduler>();
    // One miss and five seconds give both pacing values something to lose, so the checks after the
    // press can tell the reset time from the kept miss count.
    Marrowby::Service::GameProgressNotifyService::Instance()->NotifyItemUnmatched();
    StepSeconds(5.0f);
    TapItem("Key (1)");
    PressLens();
    // The time restarts at the press, before the ad has closed.
    EXPECT_EQ(scheduler->curTime(), 0.0);
    EXPECT_EQ(scheduler->curErrorNumber(), 1);  // the miss count stays
    EXPECT_EQ(Shows("rewarded"), 1u);
    StepSeconds(1.0f);
    EXPECT_FALSE(Ring());  // only once the advertisement has closed with its reward
    // The ad is still open 1 s after the press and has closed by 2.5 s.
    StepSeconds(1.5f);
    ASSERT_TRUE(Ring());
    EXPECT_EQ(Lens()->trackedItem()->name(), "Key (2)");
    EXPECT_EQ(Design("use_glass"), 1u);
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), 0);
}

// With no ad to show, the press costs nothing and counts as "miss_glass" rather than "use_glass".
TEST_F(MagnifyLensButtonPresenterTest, NoRewardedAdShowsTheNoFillDialog) {
    Sdk::AdMediationScript script;
    script.rewarded.fill = false;
    Begin(0, script);
    TapItem("Key (1)");
    PressLens();
    Step();
    EXPECT_EQ(world().FindObjectsByType<Marrowby::UI::NoFillAdsDialogPresenter>().size(), 1u);
    EXPECT_EQ(Design("miss_glass"), 1u);
    EXPECT_EQ(Design("use_glass"), 0u);
    EXPECT_FALSE(Ring());
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), 0);
}

// Tapping the selected item again cancels the selection, so the reward arrives with nothing to
// point at. It is saved as a lens, taking the count from 0 to 1, and no use is reported.
TEST_F(MagnifyLensButtonPresenterTest, ARewardForAnEndedSelectionBecomesAnOwnedLens) {
    Begin(0);
    TapItem("Key (1)");
    PressLens();
    TapItem("Key (1)");  // the selection is cancelled while the advertisement is up
    StepSeconds(3.0f);
    EXPECT_FALSE(Ring());
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), 1);
    EXPECT_EQ(Design("use_glass"), 0u);
}

// Unlike a cancelled selection, an unloaded stage credits no lens. The reward delegate must have
// no targets left, since a remaining one would call into an object that is gone.
TEST_F(MagnifyLensButtonPresenterTest, ARewardAfterTheStageIsGoneDoesNothing) {
    Begin(0);
    TapItem("Key (1)");
    PressLens();
    UnloadStage(world().scenes().GetActiveScene());
    StepSeconds(3.0f);
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), 0);
    EXPECT_FALSE(Marrowby::Manager::AdManager::Instance()->delegateOnReward.HasTargets());
}

TEST_F(MagnifyLensButtonPresenterTest, PressesOutsidePlayAreIgnoredWithoutSound) {
    Begin(1);
    TapItem("Key (1)");
    // The sounds of the tap are dropped first, so any sound found below would come from the press.
    TakeSounds();
    GameManager::Instance()->ChangeStateWithoutEvent(State::Tutorial);
    PressLens();
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), 1);
}

TEST_F(MagnifyLensButtonPresenterTest, TheMovieBuildGivesAFreeUseWhenNoLensIsHeld) {
    Begin(0);
    // Set after Begin to override the fixture's default. The free use shows no ad but is still
    // reported as "use_glass".
    world().platform().isDevelopmentBuild = true;
    TapItem("Lamp (1)");
    PressLens();
    Step();
    EXPECT_TRUE(Ring());
    EXPECT_EQ(Shows("rewarded"), 0u);
    EXPECT_EQ(Design("use_glass"), 1u);
}

}  // namespace
