/*
 * Runs an interstitial scheduler in a loaded stage with scripted ads and checks when it opens a
 * notice, shows an ad at once, or resets its counters. Place writes the settings, spawns the
 * scheduler and runs its first frame; Pair and Miss then raise the progress notifications it
 * reacts to. A pair after the interval opens a notice whose Continue button shows the ad, while
 * reaching the miss limit shows one without a notice. Shows are counted from an event log that
 * keeps growing through a test, so repeated cases compare with an earlier count.
 */
#include <climits>
#include <nlohmann/json.hpp>

#include "AdStageWorld.h"
#include "game/ads/InterstitialAdScheduler.h"
#include "game/data/AppConfigReader.h"
#include "game/screens/AdPopupUIPresenter.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/EventLog.h"

namespace {

using Marrowby::Game::InterstitialAdScheduler;
using Marrowby::UI::AdPopupUIPresenter;
using StageTest::State;
using Hub = Marrowby::Service::GameProgressNotifyService;

class InterstitialAdSchedulerTest : public AdTest::AdStageWorld {
  protected:
    // A scheduler with interval `interval` s and miss limit `misses`, counting from its first
    // frame, which has run.
    InterstitialAdScheduler* Place(int interval = 120, int misses = 8) {
        // Some tests place one scheduler after another; the stage, the manager and the SDK pump
        // are set up for the first one only.
        if (!begun) BeginAds();
        begun = true;
        // Both settings go in before the spawn because the scheduler copies the interval when it
        // starts, and a later change would not reach it.
        Settings()->adInterval = interval;
        Settings()->errorNumberForAd = misses;
        auto* s = Spawn({{"name", "Scheduler"},
                         {"components",
                          {{{"type", "Marrowby.Game.InterstitialAdScheduler"},
                            {"settings", {{"asset", "scenes/test_stage/GameSettings"}}},
                            {"_PrefabAdPopupUIPresenter", {{"template", "templates/AdPopup"}}},
                            {"_popupContainer", {{"ref", "Scheduler"}}}}}}})
                      ->GetComponent<InterstitialAdScheduler>();
        Step();
        return s;
    }
    // `found` is the number of items matched before this pair, so with 6 in total a call with 4 is
    // the winning pair: 4 + 2 = 6.
    void Pair(int found = 0, int total = 6) {
        Hub::Instance()->NotifyItemMatched(nullptr, nullptr, found, total);
    }
    void Miss() { Hub::Instance()->NotifyItemUnmatched(); }
    bool begun = false;
    std::vector<AdPopupUIPresenter*> Notices() {
        return world().FindObjectsByType<AdPopupUIPresenter>();
    }
};

TEST_F(InterstitialAdSchedulerTest, APairAfterTheIntervalOpensTheNoticeWhoseContinueShowsTheAd) {
    InterstitialAdScheduler* s = Place();
    // Place has already run one frame, so 1198 more make 1199 frames of 0.1 s, one short of the
    // interval.
    Step(1198);  // 119.9 s counted
    EXPECT_LT(s->curTime(), 120.0);
    Pair();
    EXPECT_TRUE(Notices().empty());
    Step();
    // Puts the miss counter at 1, so that the check below can tell that opening a notice leaves it
    // alone.
    Miss();
    Pair(2, 6);
    ASSERT_EQ(Notices().size(), 1u);
    Pair(4, 8);  // one notice at a time
    EXPECT_EQ(Notices().size(), 1u);
    EXPECT_EQ(s->curErrorNumber(), 1);  // opening it resets nothing
    Step();
    Press(&Notices()[0]->gameObject(), "Continue");
    // The notice is still found after the first press, so this reaches the same button again and
    // must neither show nor report a second ad.
    Press(&Notices()[0]->gameObject(), "Continue");  // twice in one frame
    EXPECT_EQ(Shows("interstitial"), 1u);
    EXPECT_EQ(Design("watch_interstitial"), 1u);
    EXPECT_EQ(Design("claim_popup"), 1u);
    EXPECT_EQ(s->curTime(), 0.0);
    EXPECT_EQ(s->curErrorNumber(), 0);
    // Its own interstitial stops the clock while it is up (2 s), then it runs again.
    StepSeconds(1.5f);
    // At 1.5 s the ad is still up and the clock stands at zero; the next second takes it past the
    // close at 2 s.
    EXPECT_TRUE(s->isShowingAd());
    EXPECT_EQ(s->curTime(), 0.0);
    StepSeconds(1.0f);
    EXPECT_FALSE(s->isShowingAd());
    EXPECT_GT(s->curTime(), 0.0);
}

// A count that has reached or passed the limit is enough, so limits of 1, 0 and -3 all show at the
// first miss, a limit of 3 at the third, and INT_MAX at none of the 20 tried.
TEST_F(InterstitialAdSchedulerTest, TheMissLimitShowsAtOnceThroughTheWholeNumberComparison) {
    struct Case {
        int limit;
        int firstShowAt;  // the miss that shows; 0: none within 20
    };
    size_t shownBefore = 0;
    for (const Case c :
         {Case{8, 8}, Case{1, 1}, Case{0, 1}, Case{-3, 1}, Case{3, 3}, Case{INT_MAX, 0}}) {
        SCOPED_TRACE(c.limit);
        InterstitialAdScheduler* s = Place(120, c.limit);
        int shownAt = 0;
        for (int i = 1; i <= 20 && shownAt == 0; ++i) {
            Miss();
            if (Shows("interstitial") > shownBefore) shownAt = i;
        }
        EXPECT_EQ(shownAt, c.firstShowAt);
        EXPECT_TRUE(Notices().empty());
        if (shownAt) {
            EXPECT_EQ(s->curErrorNumber(), 0);
        }
        // Left alive, this scheduler would also hear the next case's misses and could show an ad
        // of its own.
        world().Destroy(&s->gameObject());
        StepSeconds(3.0f);  // the shown one closes and the next loads
        shownBefore = Shows("interstitial");
    }
}

TEST_F(InterstitialAdSchedulerTest, WithoutAReadyAdTheLimitStillResetsBothCounters) {
    InterstitialAdScheduler* s = Place(120, 2);
    // Without fill the reload after the close brings nothing, so once the loaded ad is spent the
    // two misses find none ready.
    ads->formatScript(Sdk::AdFormat::Interstitial).fill = false;
    Marrowby::Manager::AdManager::Instance()->ShowInterstitial();  // spend the loaded one
    StepSeconds(3.0f);
    Miss();
    Miss();
    EXPECT_EQ(s->curErrorNumber(), 0);
    EXPECT_LT(s->curTime(), 0.01);
    // No ad went up, so no close would follow to end a pause; the clock must not be left stopped.
    EXPECT_FALSE(s->isShowingAd());
}

TEST_F(InterstitialAdSchedulerTest, TheIntervalIsCopiedAtTheStartAndTheLargestNeverComes) {
    InterstitialAdScheduler* s = Place(INT_MAX);
    Settings()->adInterval = 1;  // too late: copied at the start
    // If the interval were read live, 200 s would be far past the new 1 s and the pair would open
    // a notice.
    StepSeconds(200.0f);
    Pair();
    EXPECT_TRUE(Notices().empty());
    EXPECT_FALSE(s->NeedShow());
}

TEST_F(InterstitialAdSchedulerTest, NoNoticeForTheLastPairNorInOtherStates) {
    // The 1 s interval is over before the cases run, so only the state or the item counts can hold
    // a notice back.
    Place(1);
    StepSeconds(2.0f);
    struct Case {
        const char* name;
        State state;
        int found, total;
    };
    for (const Case& c :
         {Case{"the winning pair, seen before the win", State::Matched, 4, 6},
          Case{"the winning pair, seen after it", State::Win, 4, 6},
          Case{"the tutorial", State::Tutorial, 0, 6}, Case{"nothing left", State::Play, 6, 6}}) {
        SCOPED_TRACE(c.name);
        GameManager::Instance()->ChangeStateWithoutEvent(c.state);
        Pair(c.found, c.total);
        EXPECT_TRUE(Notices().empty());
    }
    GameManager::Instance()->ChangeStateWithoutEvent(State::Play);
    // The same scheduler opens a notice as soon as state and counts allow it, which shows that
    // nothing else caused the refusals above.
    Pair(2, 6);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_NE(
        Notices()[0]->gameObject().FindChild("Message")->GetComponent<Engine::Label>()->text.find(
            "4"),
        std::string::npos);  // the items left, this pair's two included
}

// Matched is the state a pair's own notification finds the game in.
TEST_F(InterstitialAdSchedulerTest, NoticeAndMissLimitShowInPlayAndWhileAPairIsMatched) {
    for (State state : {State::Play, State::Matched}) {
        SCOPED_TRACE(static_cast<int>(state));
        InterstitialAdScheduler* s = Place(1, 2);
        StepSeconds(2.0f);
        GameManager::Instance()->ChangeStateWithoutEvent(state);
        const size_t before = Shows("interstitial");
        Pair(0, 6);
        ASSERT_EQ(Notices().size(), 1u);
        Step();
        Press(&Notices()[0]->gameObject(), "Continue");
        EXPECT_EQ(Shows("interstitial"), before + 1);
        StepSeconds(3.0f);  // closed, and the next one loaded
        Miss();
        Miss();
        EXPECT_EQ(Shows("interstitial"), before + 2);
        StepSeconds(3.0f);
        // The next round expects exactly one notice and one scheduler answering, so this round's
        // are removed.
        for (AdPopupUIPresenter* n : Notices()) world().Destroy(&n->gameObject());
        world().Destroy(&s->gameObject());
        GameManager::Instance()->ChangeStateWithoutEvent(State::Play);
        Step();
    }
}

TEST_F(InterstitialAdSchedulerTest, ContinueAfterTheWinShowsNothingButResets) {
    InterstitialAdScheduler* s = Place(1);
    StepSeconds(2.0f);
    Pair(0, 6);
    ASSERT_EQ(Notices().size(), 1u);
    Step();
    GameManager::Instance()->ChangeStateWithoutEvent(State::Win);
    // The state is judged again at the press, so a win since the notice opened keeps the ad away,
    // yet the clock still goes back to zero.
    Press(&Notices()[0]->gameObject(), "Continue");
    EXPECT_EQ(Shows("interstitial"), 0u);
    EXPECT_EQ(s->curTime(), 0.0);
}

// The close of an interstitial the win sequence showed reaches the scheduler through the same
// result list, and ends a pause its own show began.
TEST_F(InterstitialAdSchedulerTest, TheCloseOfAWinSequenceInterstitialClearsThePause) {
    InterstitialAdScheduler* s = Place(120, 1);
    Miss();
    ASSERT_TRUE(s->isShowingAd());
    Step();
    const double paused = s->curTime();
    // This close comes a frame after the show, well before the scripted 2 s are up, so the ad's
    // own timed close cannot be what ends the pause.
    ads->Simulate(Sdk::AdFormat::Interstitial, Sdk::AdEvent::Hidden,
                  Marrowby::Data::AppConfigReader::Instance()->AppLovinInterstitialAdUnitId());
    Step();
    EXPECT_FALSE(s->isShowingAd());
    Step();
    EXPECT_GT(s->curTime(), paused);
}

TEST_F(InterstitialAdSchedulerTest,
       AnotherInterstitialsCloseClearsThePauseAndAGoneSchedulerLeavesTheList) {
    InterstitialAdScheduler* s = Place(120, 1);
    auto* manager = Marrowby::Manager::AdManager::Instance();
    // Taken after Place, so the scheduler's own entry is included.
    const size_t targets = manager->delegateDidCloseInterstitial.count();
    Miss();
    ASSERT_TRUE(s->isShowingAd());
    world().Destroy(&s->gameObject());  // the stage goes while its interstitial is up
    // Long enough for the ad to close at 2 s, with its scheduler already gone from the list.
    StepSeconds(3.0f);
    EXPECT_EQ(manager->delegateDidCloseInterstitial.count(), targets - 1);
}

}  // namespace
