/*
 * Drives GameManager through its states in a test world and checks three results of each change:
 * the cleared flags in the preference store, CurStageIndex in the shared settings, and the calls
 * that reach event subscribers. No call names a world: GameManager::Instance(),
 * StageManager::Instance() and SaveDataUtil work on the world the test has just built, so that
 * world must exist first. The later tests build worlds of their own to see what happens when the
 * manager is created, paused and quit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveDataUtil.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/flow/UIManager.h"

namespace {

using Marrowby::Data::GameSettings;
using State = GameManager::GameState;

struct GameManagerTest : ::testing::Test {
    Engine::World world;
    std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
    GameManager* gm = nullptr;
    int wins = 0, plays = 0, noAds = 0;
    // Declared last, so the handles are destroyed before the world that holds the manager they
    // subscribe to.
    std::vector<Engine::Subscription> subs;

    GameManagerTest() {
        // Must be set before the first Instance() call: creating the manager decides from it
        // whether the world's log is kept, and tests here count log lines.
        world.platform().isDevelopmentBuild = true;
        gm = GameManager::Instance();
        gm->SetSettings(settings);
        subs.push_back(gm->OnWin().Subscribe([this](Engine::Unit) { ++wins; }));
        subs.push_back(gm->OnPlay().Subscribe([this](Engine::Unit) { ++plays; }));
        subs.push_back(gm->OnNoAdsAvailable().Subscribe([this](Engine::Unit) { ++noAds; }));
    }
    // Starts a case over with `count` stages and only the flags in `cleared`. Indices count from 0
    // but names from 1, so index 1 is "Stage2". CurStageIndex is left as it was, so callers set it
    // themselves.
    void Stages(int count, const std::vector<int>& cleared) {
        settings->stageInfos.assign(static_cast<size_t>(count), {});
        for (int i = 0; i < count; ++i)
            settings->stageInfos[static_cast<size_t>(i)].SceneName =
                "Stage" + std::to_string(i + 1);
        // Without this, flags set by an earlier row of the same test would still count as cleared.
        world.prefs().DeleteAll();
        for (int i : cleared) SaveDataUtil::SetStageCleared(i);
    }
};

TEST_F(GameManagerTest, IsTheOneGameManagerAndStartsInPlay) {
    EXPECT_EQ(gm->gameObject().name(), "GameManager(Singleton)");
    EXPECT_EQ(gm->State(), State::Play);
    EXPECT_LT(State::Tutorial, State::Win);
    EXPECT_EQ(static_cast<int>(State::Matched), 4);
}

TEST_F(GameManagerTest, WinMarksTheStageAndPicksTheNextBeforeListenersHearIt) {
    struct Case {
        int stages;
        std::vector<int> cleared;
        int current, next;
    };
    // The next stage is the first uncleared one once the win itself is marked. With 0, 1 and 3
    // cleared, winning 2 leaves 4. Winning 2 first of all goes back to 0, and winning the last
    // uncleared stage of three stays on 2.
    const Case cases[] = {
        {5, {0, 1}, 2, 3}, {5, {0, 1, 3}, 2, 4}, {3, {}, 0, 1}, {3, {1}, 0, 2},
        {3, {}, 2, 0},     {3, {0, 1}, 2, 2},    {1, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stages << " stages, won " << c.current);
        Stages(c.stages, c.cleared);
        settings->CurStageIndex = c.current;
        // No row expects -2, and Play is not Win, so a listener that never ran fails both checks
        // below.
        int seenIndex = -2;
        State seenState = State::Play;
        // The listener reads the index and state while the event is being raised, which proves the
        // next stage was picked before it. The handle is declared after the locals the lambda
        // refers to, so it goes first at the end of each round.
        auto sub = gm->OnWin().Subscribe([&](Engine::Unit) {
            seenIndex = settings->CurStageIndex;
            seenState = gm->State();
        });
        wins = 0;
        gm->SetState(State::Win);
        EXPECT_TRUE(SaveDataUtil::IsStageCleared(c.current));
        EXPECT_EQ(seenIndex, c.next);
        EXPECT_EQ(seenState, State::Win);
        EXPECT_EQ(wins, 1);
    }
}

TEST_F(GameManagerTest, RecommendedStageIsTheFirstUnclearedElseTheLast) {
    struct Case {
        int stages;
        std::vector<int> cleared;
        int expected;
    };
    // An empty list gives -1. With 0 and 2 cleared the gap at 1 is chosen, and with all three
    // cleared the last index, 2, is kept.
    const Case cases[] = {
        {0, {}, -1}, {3, {}, 0}, {3, {0, 2}, 1}, {3, {0, 1, 2}, 2}, {12, {0, 1, 2}, 3}};
    for (const Case& c : cases) {
        Stages(c.stages, c.cleared);
        // 99 lies outside every list here, so an index left unwritten would show.
        settings->CurStageIndex = 99;
        gm->SetRecommendedStageData();
        EXPECT_EQ(settings->CurStageIndex, c.expected) << c.stages;
    }
}

TEST_F(GameManagerTest, WinOfAStageOutsideTheListMarksNothing) {
    // An index past the end, a negative one, and an empty list. The win still raises OnWin and
    // logs one line, and as nothing is cleared the next index is 0, or -1 when there are no
    // stages.
    const std::pair<int, int> cases[] = {{3, 7}, {3, -1}, {0, -1}};
    for (auto [stages, current] : cases) {
        Stages(stages, {});
        settings->CurStageIndex = current;
        world.log().Clear();
        wins = 0;
        gm->SetState(State::Win);
        EXPECT_FALSE(world.prefs().HasKey("StageClearStatus" + std::to_string(current)));
        EXPECT_EQ(world.log().Count("GameManager: won stage"), 1u);
        EXPECT_EQ(wins, 1);
        EXPECT_EQ(settings->CurStageIndex, stages > 0 ? 0 : -1);
    }
}

// The movie build's footage stage is in no list: its win is no listed stage's, whatever the index.
TEST_F(GameManagerTest, AWinOnAStageOutsideTheListLeavesTheListedStagesAlone) {
    Stages(3, {0});
    settings->CurStageIndex = 1;
    auto* stages = world.CreateObject("Stages")->AddComponent<StageManager>();
    // This name matches no SceneName in the list, so the win must not be credited to index 1,
    // although CurStageIndex points there.
    stages->LoadPlayStage("Stage1Footage");
    gm->SetState(State::Win);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SaveDataUtil::IsStageCleared(i), i == 0) << i;
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(settings->CurStageIndex, 1);  // the next recommended stage, as after any win
    // "Stage2" is the listed name at index 1, so the same win now sets that flag.
    stages->LoadPlayStage("Stage2");
    gm->SetState(State::Win);
    EXPECT_TRUE(SaveDataUtil::IsStageCleared(1));
}

TEST_F(GameManagerTest, OnlyPlayAndWinThroughTheSetterRaiseEvents) {
    Stages(3, {});
    for (State s : {State::Play, State::Tutorial, State::Win, State::StageList, State::Matched}) {
        // Goes through Play and Win too, the two states that raise events when set through
        // SetState.
        gm->ChangeStateWithoutEvent(s);
        EXPECT_EQ(gm->State(), s);
    }
    gm->SetState(State::Tutorial);
    gm->SetState(State::Matched);
    EXPECT_EQ(gm->State(), State::Matched);
    EXPECT_EQ(wins + plays, 0);
    // The quiet change to Win skips the marking of the stage as well as the event.
    EXPECT_FALSE(world.prefs().HasKey("StageClearStatus0"));
}

TEST_F(GameManagerTest, PlayRaisesOnPlayAtOnceAndReloadsTheCurrentStageBehindTheFade) {
    ASSERT_NE(world.scenes().LoadScene("testgame/FadeMain"), nullptr);
    world.Step(0.1f);
    auto fadeSettings = world.resources().Load<GameSettings>("testgame/FadeSettings");
    gm->SetSettings(fadeSettings);
    // Brings in FadeStageA first, so that there is an old stage for the fade to replace.
    StageManager::Instance()->LoadPlayStage();
    world.Step(0.1f);
    fadeSettings->CurStageIndex = 1;
    // OnPlay is raised inside this call, but the scenes change later: FadeStageA is still loaded
    // right after it, and FadeStageB is active once the fade has had its 1.2 seconds. The swap
    // raises no second OnPlay.
    gm->SetState(State::Play);
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(UIManager::Instance()->fading());
    EXPECT_NE(world.scenes().GetSceneByName("testgame/FadeStageA"), nullptr);
    world.StepSeconds(1.2f, 0.1f);
    EXPECT_EQ(world.scenes().GetSceneByName("testgame/FadeStageA"), nullptr);
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "testgame/FadeStageB");
    EXPECT_EQ(plays, 1);
}

TEST_F(GameManagerTest, StageListLoadsTheMovieBuildList) {
    gm->SetState(State::StageList);
    EXPECT_EQ(StageManager::Instance()->curStageName(), "StageListForCreative");
    EXPECT_EQ(wins + plays, 0);
}

TEST_F(GameManagerTest, NoAdsAvailableRaisesItsEventOnce) {
    gm->NoAdsAvailable();
    EXPECT_EQ(noAds, 1);
}

TEST(GameManagerSettings, WithoutSettingsTheShippedAssetIsUsed) {
    Engine::World world;
    GameManager* gm = GameManager::Instance();
    // With stage 0 cleared the recommendation is 1. It is read back through a separate Load, so
    // the manager must have written to the shared asset.
    SaveDataUtil::SetStageCleared(0);
    gm->SetRecommendedStageData();
    EXPECT_EQ(world.resources().Load<GameSettings>(GameSettings::kAssetName)->CurStageIndex, 1);
    EXPECT_TRUE(world.log().lines().empty());
}

TEST(GameManagerCreation, SetsTheFrameRateAndKeepsTheLogOnlyInDevelopmentBuilds) {
    for (bool dev : {true, false}) {
        // A new world for each value, because these settings are applied when the manager is
        // created.
        Engine::World world;
        world.platform().isDevelopmentBuild = dev;
        GameManager::Instance();
        EXPECT_EQ(world.log().enabled, dev);
        EXPECT_EQ(world.platform().vSyncCount, 0);
        EXPECT_EQ(world.platform().targetFrameRate, 60);
    }
}

// Counts flushes, and what a component sees of them when it is destroyed.
class CountingStore : public Engine::PreferenceStore {
  public:
    // The counter belongs to the test, since the world owns this store and destroys it; it must
    // outlive the world.
    explicit CountingStore(int& saves) : saves_(saves) {}
    int GetInt(const std::string& k, int d) override { return inner_->GetInt(k, d); }
    void SetInt(const std::string& k, int v) override { inner_->SetInt(k, v); }
    float GetFloat(const std::string& k, float d) override { return inner_->GetFloat(k, d); }
    void SetFloat(const std::string& k, float v) override { inner_->SetFloat(k, v); }
    std::string GetString(const std::string& k, const std::string& d) override {
        return inner_->GetString(k, d);
    }
    void SetString(const std::string& k, const std::string& v) override { inner_->SetString(k, v); }
    bool HasKey(const std::string& k) override { return inner_->HasKey(k); }
    void DeleteKey(const std::string& k) override { inner_->DeleteKey(k); }
    void DeleteAll() override { inner_->DeleteAll(); }
    void Save() override { ++saves_; }

  private:
    int& saves_;
    std::unique_ptr<Engine::PreferenceStore> inner_ = Engine::MakeMemoryPreferenceStore();
};

// Copies the save count at the moment of its own destruction. Both pointers must be set before
// then, as OnDestroy does not check them.
class SeesSavesAtDestroy : public Engine::Component {
  public:
    int* saves = nullptr;
    int* out = nullptr;

  protected:
    void OnDestroy() override { *out = *saves; }
};

TEST(GameManagerDurability, PauseAndQuitFlushThePreferenceStore) {
    int saves = 0;
    // Declared outside the inner block because the world's teardown at its end still writes here.
    // -1 would mean OnDestroy never ran.
    int seenAtTeardown = -1;
    {
        Engine::World world;
        world.SetPreferenceStore(std::make_unique<CountingStore>(saves));
        GameManager::Instance();
        auto* watcher = world.CreateObject("Watcher")->AddComponent<SeesSavesAtDestroy>();
        watcher->saves = &saves;
        watcher->out = &seenAtTeardown;
        // Only going into pause flushes: the count becomes 1 here, stays 1 on resume, and reaches
        // 2 on quit.
        world.Pause(true);
        EXPECT_EQ(saves, 1);
        world.Pause(false);
        EXPECT_EQ(saves, 1);
        world.Quit();
    }
    EXPECT_EQ(seenAtTeardown, 2);  // flushed by the quit handler, before anything is torn down
}

}  // namespace
