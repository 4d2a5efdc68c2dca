/*
 * Measures in frames of 0.1 s when the lens present's pop-up opens and what taking the present
 * changes. Place sets the tuning and spawns a checker; FramesUntilPopup then steps the world and
 * returns the frame of the first pop-up, and Take presses its button. Presents taken and lenses
 * held live in the save data, so tests set up a situation through SaveDataUtil and read the
 * outcome there. The checker's status follows lens changes and the win at once, without a frame in
 * between.
 */
#include <gtest/gtest.h>

#include "StageTestWorld.h"
#include "game/analytics/AnalyticsCalls.h"
#include "game/config/ConfigManager.h"
#include "game/data/SaveDataUtil.h"
#include "game/screens/MagnifyLensPresentPopUpPresenter.h"
#include "game/stage/MagnifyLensPresentChecker.h"
#include "sdk/common/EventLog.h"

namespace {

using Marrowby::Game::MagnifyLensPresentChecker;
using Marrowby::UI::MagnifyLensPresentPopUpPresenter;
using Status = MagnifyLensPresentChecker::kStatus;
using StageTest::State;

class MagnifyLensPresentCheckerTest : public StageTest::StageTestWorld {
  protected:
    // Loads the test stage with tuning `json`, then places a checker; it starts with the next
    // frame. Each present taken adds a lens, as the lens button does.
    MagnifyLensPresentChecker* Place(const std::string& json = "{}") {
        // A stage that is already loaded is kept, so the table test can place one checker after
        // another on it.
        if (!Holder()) LoadStage();
        // Set before the checker exists, so it finds this tuning from its first frame on.
        App::Core::Manager::ConfigManager::Instance()->SetJson(json);
        auto* checker = Spawn({{"name", "LensPresent"},
                               {"components",
                                {{{"type", "Marrowby.Game.MagnifyLensPresentChecker"},
                                  {"_PrefabPopup", {{"template", "templates/LensPresentPopUp"}}},
                                  {"_popupContainer", {{"ref", "LensPresent"}}},
                                  {"settings", {{"asset", "scenes/test_stage/GameSettings"}}}}}}})
                            ->GetComponent<MagnifyLensPresentChecker>();
        // The lens itself comes from this subscription. Without it a taken present would be
        // counted but would leave the player with no lens.
        checker->ObservableOnClickGet().Subscribe(
            checker, [](const Engine::Unit&) { SaveDataUtil::AddMagnifyLensCount(1); });
        return checker;
    }
    std::vector<MagnifyLensPresentPopUpPresenter*> Popups() {
        return world().FindObjectsByType<MagnifyLensPresentPopUpPresenter>();
    }
    // Frames of 0.1 s until the first pop-up, at most `limit`; -1 when none opened.
    int FramesUntilPopup(int limit) {
        // The count includes the frame just stepped: a limit of 3 s gives 30, and a limit of 0
        // gives 1.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (!Popups().empty()) return i;
        }
        return -1;
    }
    void Take() {
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_EQ(Popups().size(), 1u);
        Step();  // the pop-up binds its button when it starts
        world()
            .FindFirstObjectByType<MagnifyLensPresentPopUpPresenter>()
            ->gameObject()
            .GetComponentInChildren<Engine::Button>()
            ->Click();
    }
};

TEST_F(MagnifyLensPresentCheckerTest, WhenThePresentOpens) {
    struct Case {
        const char* name;
        std::string json;
        int presentsTaken;
        int lensesHeld;
        bool usingItem;
        int expectedFrame;  // of 0.1 s counted from the checker's first frame; -1: never
    };
    // Frames are the limit divided by 0.1 s, so 240 s is frame 2400. The rows that set no count
    // rest on a default of three presents: three taken means never, while the row that raises the
    // count to 4 still opens with two taken.
    const Case cases[] = {
        {"defaults: exactly 240 s", "{}", 0, 0, false, 2400},
        {"a short limit", R"({"present_glass_second": 3})", 0, 0, false, 30},
        {"a limit of 0 opens on the first frame", R"({"present_glass_second": 0})", 0, 0, false, 1},
        {"a negative limit too", R"({"present_glass_second": -5})", 0, 0, false, 1},
        {"a lens held", R"({"present_glass_second": 3})", 0, 1, false, -1},
        {"every present taken", R"({"present_glass_second": 3})", 3, 0, false, -1},
        {"two of four taken", R"({"present_glass_second": 3, "present_glass_count": 4})", 2, 0,
         false, 30},
        {"a count of 0", R"({"present_glass_second": 3, "present_glass_count": 0})", 0, 0, false,
         -1},
        {"a negative count", R"({"present_glass_second": 3, "present_glass_count": -1})", 0, 0,
         false, -1},
        {"while the settings use an item", R"({"present_glass_second": 3})", 0, 0, true, -1},
        {"the largest limit never comes", R"({"present_glass_second": 2147483647})", 0, 0, false,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world().prefs().DeleteAll();  // a fresh installation
        // Goes through the same call that records a real present, so the stored count is what play
        // would have left behind.
        for (int i = 0; i < c.presentsTaken; ++i) SaveDataUtil::UseMagnifyLensPresent();
        SaveDataUtil::AddMagnifyLensCount(c.lensesHeld);
        // The settings asset outlives a pass, so the flag is written for each case, including back
        // to false.
        Settings()->UsingItem = c.usingItem;
        MagnifyLensPresentChecker* checker = Place(c.json);
        // A few spare frames let a late pop-up report its real frame instead of -1. For "never"
        // the 3000 frames are 300 s, longer than the default wait of 240 s.
        const int limit = c.expectedFrame > 0 ? c.expectedFrame + 5 : 3000;
        EXPECT_EQ(FramesUntilPopup(limit), c.expectedFrame);
        if (c.expectedFrame > 0) {
            EXPECT_EQ(checker->status(), Status::ShowPopup);
        }
        world().Destroy(&checker->gameObject());
        // A pop-up left over from this case would be found on the first frame of the next one and
        // reported as frame 1.
        for (auto* p : Popups()) world().Destroy(&p->gameObject());
        Step();
    }
}

TEST_F(MagnifyLensPresentCheckerTest, AFoundItemAFrameBeforeTheLimitRestartsTheWholeWait) {
    Place(R"({"present_glass_second": 10})");
    // With a limit of 10 s the pop-up is due on frame 100. After the item is found the wait takes
    // 100 new frames instead of the one that was left.
    Step(99);  // 9.9 s: the next frame would open it
    Marrowby::Service::GameProgressNotifyService::Instance()->NotifyItemFound(Item("Cup (1)"),
                                                                              false);
    EXPECT_EQ(FramesUntilPopup(200), 100);
}

// The wait counts idle time with no lens in hand: time spent holding one does not count.
TEST_F(MagnifyLensPresentCheckerTest, ALensUsedUpStartsTheWholeWaitAgain) {
    MagnifyLensPresentChecker* checker = Place(R"({"present_glass_second": 3})");
    // 2.5 of the 3 seconds are used up here. If the wait merely paused while the lens is held, the
    // pop-up would come after 5 more frames; the test expects the full 30.
    Step(25);
    SaveDataUtil::AddMagnifyLensCount(1);
    EXPECT_EQ(checker->status(), Status::None);
    Step(10);
    SaveDataUtil::UseMagnifyLens();
    // Using the last lens puts the checker back to measuring within the call, before any frame has
    // run.
    EXPECT_EQ(checker->status(), Status::Measurement);
    EXPECT_EQ(FramesUntilPopup(100), 30);
}

TEST_F(MagnifyLensPresentCheckerTest, TakingThePresentCountsItSendsTheEventAndGivesALens) {
    auto* checker = Place(R"({"present_glass_second": 1})");
    ASSERT_EQ(FramesUntilPopup(20), 10);
    Take();
    EXPECT_EQ(SaveDataUtil::GetMagnifyLensPresentCount(), 1);
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), 1);
    // The new lens stops the measuring, so the checker goes to None and not straight into another
    // wait.
    EXPECT_EQ(checker->status(), Status::None);
    auto calls = TestSupport::AnalyticsCalls(*sdk);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "design present_glass"), 1);
    Step();
    EXPECT_TRUE(Popups().empty());
    // The lens is used up: a new stretch starts from zero.
    SaveDataUtil::UseMagnifyLens();
    EXPECT_EQ(checker->status(), Status::Measurement);
    // An exact comparison is right here, as no frame has run since the restart to add any time.
    EXPECT_EQ(checker->elapsedTime(), 0.0);
}

TEST_F(MagnifyLensPresentCheckerTest, TwoPressesInOneFrameTakeOnePresent) {
    Place(R"({"present_glass_second": 1})");
    ASSERT_GT(FramesUntilPopup(20), 0);
    // Gives the pop-up a frame to start; before that its button has no listener and the clicks
    // would do nothing.
    Step();
    auto* take = world()
                     .FindFirstObjectByType<MagnifyLensPresentPopUpPresenter>()
                     ->gameObject()
                     .GetComponentInChildren<Engine::Button>();
    // The button is looked up once and pressed twice with no frame between, so the second press
    // meets the same pop-up. The present count and the lens count must each rise by one.
    take->Click();
    take->Click();
    EXPECT_EQ(SaveDataUtil::GetMagnifyLensPresentCount(), 1);
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), 1);
}

TEST_F(MagnifyLensPresentCheckerTest, TheWinStopsMeasuringButAnOpenPresentCanStillBeTaken) {
    auto* checker = Place(R"({"present_glass_second": 1})");
    ASSERT_GT(FramesUntilPopup(20), 0);
    GameManager::Instance()->SetState(State::Win);
    // The win ends the measuring but leaves the open pop-up alone; Take would fail if it had been
    // closed.
    EXPECT_EQ(checker->status(), Status::None);
    Take();
    EXPECT_EQ(SaveDataUtil::GetMagnifyLensPresentCount(), 1);
    EXPECT_EQ(SaveDataUtil::GetHasMagnifyLensCount(), 1);
}

TEST_F(MagnifyLensPresentCheckerTest, MeasuringIgnoresTheGameStateUntilTheWin) {
    auto* checker = Place(R"({"present_glass_second": 2})");
    GameManager::Instance()->ChangeStateWithoutEvent(State::Tutorial);
    // Ten frames in one state and ten in another add up to the 2 s limit. A wait that paused or
    // restarted on a state change would open later than frame 10 of the second half.
    Step(10);
    GameManager::Instance()->ChangeStateWithoutEvent(State::Matched);
    EXPECT_EQ(FramesUntilPopup(20), 10);
    EXPECT_EQ(checker->status(), Status::ShowPopup);
}

TEST_F(MagnifyLensPresentCheckerTest, TheLastAllowedPresentEndsMeasuringForTheScene) {
    // Two presents are already gone, so the one taken below is the third and last under the
    // default count.
    SaveDataUtil::UseMagnifyLensPresent();
    SaveDataUtil::UseMagnifyLensPresent();
    auto* checker = Place(R"({"present_glass_second": 1})");
    ASSERT_GT(FramesUntilPopup(20), 0);
    Take();
    SaveDataUtil::UseMagnifyLens();
    // Elsewhere using up the lens brings back Measurement; with no present left the checker stays
    // at None. The 30 frames that follow are three times the limit and must stay without a pop-up.
    EXPECT_EQ(checker->status(), Status::None);
    EXPECT_EQ(FramesUntilPopup(30), -1);
}

}  // namespace
