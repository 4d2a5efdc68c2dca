/*
 * Checks when a won stage leads to a store review prompt and how far the prompt gets. The rule
 * itself is tested as a plain function over a table of numbers. The world tests place the prompt
 * in a loaded stage, set the Win state and count the request and launch entries in the SDK's event
 * log, a launch being expected only after a request that succeeded.
 */
#include <gtest/gtest.h>

#include <climits>

#include "StageTestWorld.h"
#include "game/config/ConfigManager.h"
#include "game/stage/ReviewShow.h"
#include "sdk/common/EventLog.h"
#include "sdk/store_review/LocalStoreReview.h"

namespace {

using Marrowby::Game::ReviewShow;
using StageTest::State;

TEST(ReviewShowRuleTest, TheWonStageNumberAgainstTheFirstStageAndTheFrequency) {
    struct Case {
        int stageNo, first, frequency;
        bool review;
    };
    // A stage passes if it is not before the first one and its distance from it is a multiple of
    // the frequency: 80 - 30 = 50 passes, 79 - 30 = 49 does not. The INT_MIN rows need a distance
    // wider than int, as 1 - INT_MIN is 2147483649.
    const Case cases[] = {
        {1, 30, 50, false},   // the defaults: not before stage 30
        {30, 30, 50, true},   // the first review stage
        {31, 30, 50, false},  //
        {80, 30, 50, true},   // one frequency later
        {130, 30, 50, true},
        {79, 30, 50, false},
        {31, 30, 0, false},  // no frequency: only the first
        {30, 30, 0, true},
        {5, 0, 5, true},  // a first stage of 0: every fifth
        {4, 0, 5, false},
        {7, -3, 5, true},  // 10 stages after -3
        {1, INT_MIN, 1, true},
        {1, INT_MIN, 7, false},  // 2147483649 is no multiple of 7
        {INT_MAX, INT_MIN, -1, true},
        {1, INT_MAX, 50, false},
        {3, 1, -2, true},  // a negative frequency still counts multiples
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stageNo) + " " + std::to_string(c.first) + " " +
                     std::to_string(c.frequency));
        EXPECT_EQ(ReviewShow::ShouldRequestReview(c.stageNo, c.first, c.frequency), c.review);
    }
}

class ReviewShowTest : public StageTest::StageTestWorld {
  protected:
    // The test stage as stage `index` with a review prompt and tuning `json`.
    ReviewShow* Place(int index, const std::string& json) {
        Settings()->CurStageIndex = index;
        LoadStage();
        // Set before the prompt is spawned, so the tuning is there from its creation on; the Step
        // further down lets it start.
        App::Core::Manager::ConfigManager::Instance()->SetJson(json);
        auto* review = Spawn({{"name", "Review"},
                              {"components",
                               {{{"type", "Sdk.ServicesPump"}},
                                {{"type", "Marrowby.Game.ReviewShow"},
                                 {"settings", {{"asset", "scenes/test_stage/GameSettings"}}}}}}})
                           ->GetComponent<ReviewShow>();
        Step();
        return review;
    }
    size_t Requests() { return sdk->eventLog().Find("store_review", "request_review_flow").size(); }
    size_t Launches() { return sdk->eventLog().Find("store_review", "launch_review_flow").size(); }
};

TEST_F(ReviewShowTest, TheStageNumberIsTakenAtTheStartNotFromTheNextStageIndex) {
    // Stage index 1 is stage number 2; the win moves the index on before the prompt decides.
    Place(1, R"({"f_review_st": 2, "review_iv": 50})");
    // With these values the numbers 2, 52, 102 and so on pass. A number taken from the index after
    // the win would no longer be 2, and no request would follow.
    GameManager::Instance()->SetState(State::Win);
    EXPECT_EQ(Requests(), 1u);
    StepSeconds(0.5f);
    EXPECT_EQ(Launches(), 1u);
}

TEST_F(ReviewShowTest, TheDefaultsAskForNoReviewEarlyOn) {
    Place(0, "{}");
    GameManager::Instance()->SetState(State::Win);
    StepSeconds(2.0f);
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(ReviewShowTest, ARefusedRequestLaunchesNothing) {
    sdk->ScriptStoreReview({0.2, Sdk::ReviewErrorCode::ServiceUnavailable, 0.2});
    Place(0, R"({"f_review_st": 1})");
    GameManager::Instance()->SetState(State::Win);
    // Long enough for the scripted 0.2 s delays to run out, so a launch would have shown up by
    // now.
    StepSeconds(2.0f);
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(Launches(), 0u);
}

TEST_F(ReviewShowTest, AnUnloadedStageStopsTheFlowWhereItIs) {
    sdk->ScriptStoreReview({1.0, Sdk::ReviewErrorCode::NoError, 1.0});
    ReviewShow* review = Place(0, R"({"f_review_st": 1})");
    GameManager::Instance()->SetState(State::Win);
    // The request went out during SetState and its answer is still a second away. Destroying the
    // prompt now must keep that answer from starting the launch.
    world().Destroy(&review->gameObject());
    StepSeconds(3.0f);
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(Launches(), 0u);
}

}  // namespace
