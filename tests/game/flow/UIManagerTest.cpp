/*
 * Runs the fade that hides a stage change and checks what happens under it, step by step, in a
 * world with a main scene and one stage scene. A request to UIManager starts the fade, the stage
 * manager unloads the old stage and loads the one picked by the settings, and the main scene with
 * the managers stays. The fixture records scene loads and unloads as text, so tests can compare
 * their order. Time moves only through world steps of 0.1 s, which makes the alpha and the swap
 * predictable: covered at 0.5 s, clear at 1.0 s.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "game/data/GameSettings.h"
#include "game/flow/InputManager.h"
#include "game/flow/UIManager.h"

namespace {

// Main scene with the fade, and the first stage loaded through the stage manager.
struct FadeTest : ::testing::Test {
    Engine::World world;
    std::vector<std::string> events;
    // Members are destroyed in reverse order, so both subscriptions go before the list their
    // callbacks write to and before the world.
    Engine::Subscription loaded, unloaded;

    void SetUp() override {
        ASSERT_NE(world.scenes().LoadScene("testgame/FadeMain"), nullptr);
        world.Step(0.1f);  // starts: the stage manager listens for loads from here on
        StageManager::Instance()->LoadPlayStage();
        world.Step(0.1f);
        ASSERT_NE(world.scenes().GetSceneByName("testgame/FadeStageA"), nullptr);
        // Subscribed after the first stage is in, so the loads of the setup don't appear in the
        // events.
        loaded = world.scenes().sceneLoaded().Subscribe(
            [this](const std::pair<Engine::Scene*, Engine::LoadSceneMode>& e) {
                events.push_back("load " + e.first->name());
            });
        unloaded = world.scenes().sceneUnloaded().Subscribe(
            [this](Engine::Scene* s) { events.push_back("unload " + s->name()); });
    }
    Engine::Image* fade() { return UIManager::Instance()->fadeImage(); }
    // Tests set CurStageIndex here before a request: 0 leads to FadeStageA and 1 to FadeStageB.
    std::shared_ptr<Marrowby::Data::GameSettings> settings() {
        return world.resources().Load<Marrowby::Data::GameSettings>("testgame/FadeSettings");
    }
};

TEST_F(FadeTest, CoversAtFadeTimeClearsAtTwiceItAndSwapsTheStageBetween) {
    settings()->CurStageIndex = 1;
    UIManager::Instance()->FadeAndReload(StageManager::StageType::Play);
    EXPECT_TRUE(fade()->gameObject().activeSelf());
    // Four steps reach 0.4 s, one short of full cover: the old stage must not have been touched
    // while it can still be seen.
    world.StepFrames(4, 0.1f);
    EXPECT_LT(fade()->alpha(), 1.0f);
    EXPECT_TRUE(events.empty());
    world.Step(0.1f);  // 0.5 s
    EXPECT_FLOAT_EQ(fade()->alpha(), 1.0f);
    world.StepFrames(4, 0.1f);
    EXPECT_GT(fade()->alpha(), 0.0f);
    EXPECT_TRUE(fade()->gameObject().activeSelf());
    world.Step(0.1f);  // 1.0 s
    EXPECT_FLOAT_EQ(fade()->alpha(), 0.0f);
    EXPECT_FALSE(fade()->gameObject().activeSelf());
    // The whole swap falls between the check at 0.4 s, where the list was empty, and this one at
    // 1.0 s.
    EXPECT_EQ(events,
              (std::vector<std::string>{"unload testgame/FadeStageA", "load testgame/FadeStageB"}));
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "testgame/FadeStageB");
    EXPECT_NE(world.scenes().GetSceneByName("testgame/FadeMain"), nullptr);
}

// A pair completed while the stage fades out would die with its scene: no tap reaches it, and a
// tap open when the fade starts ends without a leave.
TEST_F(FadeTest, AStageBeingLeftTakesNoTap) {
    InputManager* input = InputManager::Instance();
    UIManager* owner = UIManager::Instance();  // outlives the stage scenes
    std::vector<std::string> heard;
    input->tapStart.Subscribe([&](const glm::vec3&) { heard.push_back("start"); }).AddTo(owner);
    input->tapMove.Subscribe([&](const glm::vec3&) { heard.push_back("move"); }).AddTo(owner);
    input->tapLeave.Subscribe([&](const glm::vec3&) { heard.push_back("leave"); }).AddTo(owner);
    auto& touches = Engine::Input::Of(world);
    auto touch = [&](Engine::TouchPhase phase, float x) {
        touches.Inject(0, phase, {x, 100});
        world.Step(0.1f);
    };
    world.Step(0.1f);
    touch(Engine::TouchPhase::Began, 100);
    settings()->CurStageIndex = 1;
    UIManager::Instance()->FadeAndReload(StageManager::StageType::Play);
    world.Step(0.1f);
    ASSERT_TRUE(UIManager::Instance()->fading());
    // The finger moves and lifts during the fade. Neither may be heard, yet the tap must be
    // closed, or the input manager would still count as tapping afterwards.
    touch(Engine::TouchPhase::Moved, 150);
    touch(Engine::TouchPhase::Ended, 150);
    EXPECT_FALSE(input->tapping());
    world.StepFrames(15, 0.1f);
    ASSERT_FALSE(UIManager::Instance()->fading());
    EXPECT_EQ(heard, std::vector<std::string>{"start"});
    // A fresh touch after the fade gives a start and a leave again, so the block ends with the
    // fade.
    touch(Engine::TouchPhase::Began, 100);
    touch(Engine::TouchPhase::Ended, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "start", "leave"}));
}

TEST_F(FadeTest, UnloadsThenReleasesAssetsThenLoads) {
    auto op = world.scenes().UnloadUnusedAssets();  // a marker: release is observable by its order
    (void)op;
    settings()->CurStageIndex = 1;
    UIManager::Instance()->FadeAndReload(StageManager::StageType::Play);
    StageManager* stages = StageManager::Instance();
    std::vector<std::string> order;
    for (int i = 0; i < 12; ++i) {
        bool aLoaded = world.scenes().GetSceneByName("testgame/FadeStageA") != nullptr;
        bool bLoaded = world.scenes().GetSceneByName("testgame/FadeStageB") != nullptr;
        // Three characters show one moment: A while the old stage is loaded, c while the stage
        // manager reports the stage as cleared, B once the new stage is loaded. For example "-c-"
        // is the gap after the clear and before the load.
        std::string state = std::string(aLoaded ? "A" : "-") +
                            (stages->isCurPlayStageCleared() ? "c" : "-") + (bLoaded ? "B" : "-");
        // Only changes are kept, so the expected list doesn't depend on how many steps each state
        // lasts.
        if (order.empty() || order.back() != state) order.push_back(state);
        world.Step(0.1f);
    }
    // The stage goes, the clear is marked only after the release, and only then the next loads.
    EXPECT_EQ(order, (std::vector<std::string>{"A--", "---", "-c-", "--B"}));
}

TEST_F(FadeTest, SecondRequestDuringAFadeIsIgnoredAndTheMainSceneStays) {
    settings()->CurStageIndex = 1;
    UIManager::Instance()->FadeAndReload(StageManager::StageType::Play);
    // Five steps are 0.5 s, the moment of full cover, so the second request arrives in the middle
    // of the first fade. The 20 steps after it would be long enough for another complete fade to
    // show up in the events.
    world.StepFrames(5, 0.1f);
    UIManager::Instance()->FadeAndReload(StageManager::StageType::Play);
    world.StepFrames(20, 0.1f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"unload testgame/FadeStageA", "load testgame/FadeStageB"}));
    EXPECT_NE(world.scenes().GetSceneByName("testgame/FadeMain"), nullptr);
    EXPECT_FALSE(UIManager::Instance()->fading());
    // After the fade a new request runs again.
    settings()->CurStageIndex = 0;
    UIManager::Instance()->FadeAndReload(StageManager::StageType::Play);
    world.StepFrames(12, 0.1f);
    EXPECT_EQ(events.back(), "load testgame/FadeStageA");
    EXPECT_NE(world.scenes().GetSceneByName("testgame/FadeMain"), nullptr);
}

TEST_F(FadeTest, ClearTwiceWithoutALoadUnloadsOneSceneOnly) {
    StageManager* stages = StageManager::Instance();
    stages->ClearStage().RunUnowned();
    world.StepFrames(3, 0.1f);
    // No stage is loaded any more at this point. The second clear must find nothing to unload
    // instead of taking another scene, such as the main one.
    stages->ClearStage().RunUnowned();
    world.StepFrames(3, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"unload testgame/FadeStageA"}));
    EXPECT_NE(world.scenes().GetSceneByName("testgame/FadeMain"), nullptr);
}

TEST_F(FadeTest, BadStageTypeIsLoggedAndTheFadeStillEnds) {
    // The type cast from 7 fails after the old stage has been cleared: one unload is recorded and
    // no load follows. The fault ends up in the log, and the fade image must still be switched off
    // so that the screen isn't left covered.
    UIManager::Instance()->FadeAndReload(static_cast<StageManager::StageType>(7));
    world.StepFrames(12, 0.1f);
    EXPECT_TRUE(world.log().Contains("Unobserved task fault: stageType"));
    EXPECT_FALSE(fade()->gameObject().activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"unload testgame/FadeStageA"}));
}

// However the first request ends, the next one still swaps the stage.
TEST_F(FadeTest, AKilledFadeOrAMissingFadeImageLeavesLaterRequestsWorking) {
    struct Case {
        const char* name;
        // At 0.1 s a step, 2 is 0.2 s, before full cover, and 7 is 0.7 s, after it.
        int killAfterFrames;  // -1: the fade is not killed
        bool withoutImage;
    } cases[] = {
        {"killed while covering", 2, false},
        {"killed after the swap", 7, false},
        {"without a fade image", -1, true},  // last: the image is gone for good
    };
    UIManager* ui = UIManager::Instance();
    // All cases share one world. Each ends with FadeStageA loaded, which is the state the next one
    // starts from.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withoutImage) {
            world.Destroy(&fade()->gameObject());
            world.Step(0.1f);
        }
        settings()->CurStageIndex = 1;
        ui->FadeAndReload(StageManager::StageType::Play);
        if (c.killAfterFrames >= 0) {
            world.StepFrames(c.killAfterFrames, 0.1f);
            ui->fadeTween()->Kill();
            // Checked without a step in between: killing the tween must hide the image at once.
            EXPECT_FALSE(fade()->gameObject().activeSelf());
        }
        world.StepFrames(15, 0.1f);
        EXPECT_FALSE(ui->fading());
        // Drops what the first request recorded, as only the second has to show a complete swap
        // here.
        events.clear();
        settings()->CurStageIndex = 0;
        ui->FadeAndReload(StageManager::StageType::Play);
        // The request must be accepted at once, even with no image to fade.
        EXPECT_TRUE(ui->fading());
        world.StepFrames(15, 0.1f);
        EXPECT_FALSE(ui->fading());
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "load testgame/FadeStageA");
        EXPECT_EQ(world.scenes().GetActiveScene()->name(), "testgame/FadeStageA");
        EXPECT_NE(world.scenes().GetSceneByName("testgame/FadeMain"), nullptr);
    }
}

}  // namespace
