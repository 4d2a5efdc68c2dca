/*
 * Checks a back button and its press animation on an edited copy of the test stage. The platform
 * flag and the stage index decide whether the button is shown, so tests set the flag first and
 * then call Load, which writes the index before building the scene. A press depends on the game
 * state, then resets the stage index and publishes play. The scale feedback runs beside this:
 * pointer down pauses the idle clip, and the clip resumes once the grow has ended.
 */
#include <gtest/gtest.h>

#include "../stage/StageTestWorld.h"
#include "engine/ui/Animation.h"
#include "game/flow/UIManager.h"
#include "game/screens/BackToTopBtnPresenter.h"
#include "game/screens/ButtonAnimationPresenter.h"

namespace {

using Json = nlohmann::ordered_json;
using StageTest::State;

// The test stage with a back button carrying press feedback and an idle animation.
class SmallControlsTest : public StageTest::StageTestWorld {
  protected:
    void Load(int stageIndex) {
        Settings()->CurStageIndex = stageIndex;
        ASSERT_NE(LoadEditedStage("ControlsStage",
                                  [](Json& scene) {
                                      scene["objects"].push_back(
                                          Json::parse(R"({"name": "BackButton", "components": [
                {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
                {"type": "Animation", "clip": "Idle"},
                {"type": "Marrowby.UI.BackToTopBtnPresenter",
                 "_settings": {"asset": "scenes/test_stage/GameSettings"}},
                {"type": "Marrowby.UI.ButtonAnimationPresenter", "_btn": {"ref": "BackButton"}}]})"));
                                  }),
                  nullptr);
        TakeSounds();
    }
    Engine::GameObject* Back() { return world().FindObjectByName("BackButton"); }
    Engine::Button* Button() { return Back()->GetComponent<Engine::Button>(); }
    float Scale() { return Back()->transform().localScale().x; }
    bool Idle() { return Back()->GetComponent<Engine::Animation>()->isPlaying(); }
};

TEST_F(SmallControlsTest, TheBackButtonExistsOnlyOnLaterStagesOutsideTheMovieBuild) {
    struct Case {
        int stage;
        bool movieBuild;
        // Stage 1 is the lowest index that shows the button, which fixes the boundary just above
        // 0; the build flag hides it even on stage 3.
        bool shown;
    } cases[] = {{0, false, false}, {3, false, true}, {3, true, false}, {1, false, true}};
    for (const auto& c : cases) {
        world().platform().isDevelopmentBuild = c.movieBuild;
        Load(c.stage);
        // A hidden button may be gone or merely inactive, and both count as not shown.
        EXPECT_EQ(Back() != nullptr && Back()->activeSelf(), c.shown)
            << "stage " << c.stage << (c.movieBuild ? " movie build" : "");
        // Without the unload, the next round's search could find this round's button.
        UnloadStage(world().scenes().GetSceneByName("gen/ControlsStage"));
    }
}

TEST_F(SmallControlsTest, APressClicksGoesToStageZeroAndFades) {
    world().platform().isDevelopmentBuild = false;
    Load(3);
    int plays = 0;
    GameManager::Instance()->OnPlay().Subscribe(Matcher(), [&](const Engine::Unit&) { ++plays; });
    Button()->Click();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Click"});
    EXPECT_EQ(Settings()->CurStageIndex, 0);
    EXPECT_EQ(plays, 1);
}

TEST_F(SmallControlsTest, APressWhileAPairCompletesIsIgnored) {
    world().platform().isDevelopmentBuild = false;
    Load(2);
    TapItem("Cup (1)");
    TapItem("Cup (2)");
    // Makes sure the press below is refused because of the Matched state and not because a tap
    // missed its item.
    ASSERT_EQ(CurrentState(), State::Matched);
    TakeSounds();
    Button()->Click();
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(Settings()->CurStageIndex, 2);
}

TEST_F(SmallControlsTest, AShortPressShrinksPartWayAndTheIdleResumesAfterTheGrow) {
    world().platform().isDevelopmentBuild = false;
    Load(1);
    // Frames of 0.05 s let the test stop inside the shrink, between 1 and 0.9.
    dt = 0.05f;
    ASSERT_TRUE(Idle());
    Button()->PointerDown({});
    EXPECT_FALSE(Idle());
    StepSeconds(0.1f);
    const float reached = Scale();
    EXPECT_LT(reached, 1.0f);
    EXPECT_GT(reached, 0.9f);
    Button()->PointerUp({});
    // The grow starts from the scale reached, not from 0.9. After 0.15 s it is still under way,
    // and after 0.25 s it has ended and the idle clip runs again.
    StepSeconds(0.15f);
    EXPECT_FALSE(Idle());
    EXPECT_GT(Scale(), reached);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(Idle());
}

TEST_F(SmallControlsTest, ANewPressDuringTheGrowKeepsTheIdlePaused) {
    world().platform().isDevelopmentBuild = false;
    Load(1);
    Button()->PointerDown({});
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    Button()->PointerUp({});
    Step();
    Button()->PointerDown({});
    // The second press lands one frame into the grow. Waiting 0.5 s outlasts a grow, so a resume
    // left pending by the first release would show up here.
    StepSeconds(0.5f);
    EXPECT_FALSE(Idle());
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
}

TEST_F(SmallControlsTest, AButtonWithoutAnIdleAnimationGetsTheScaleOnly) {
    // This object has no Animation component, so both press and release must cope with its
    // absence.
    auto* o = Spawn(Json::parse(R"({"name": "Plain", "components": [
        {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
        {"type": "Marrowby.UI.ButtonAnimationPresenter", "_btn": {"ref": "."}}]})"));
    o->GetComponent<Engine::Button>()->PointerDown({});
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.9f);
    o->GetComponent<Engine::Button>()->PointerUp({});
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f);
}

}  // namespace
