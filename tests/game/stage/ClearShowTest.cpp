/*
 * Plays the win show from the change to the Win state up to the press of the next button, in a
 * stage world with scripted ads. Place starts the ads, sets the camera size and spawns the show
 * with its effect, HUD, stage root and camera controller. The tests then switch the state to Win,
 * step past the show's one-second delay and look at the effect, the result panel, the sounds, the
 * ad events and the transforms.
 */
#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "game/ads/AdStageWorld.h"
#include "game/screens/ResultUIPresenter.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/EventLog.h"

namespace {

using StageTest::State;

class ClearShowTest : public AdTest::AdStageWorld {
  protected:
    // A win show made while the main camera has orthographic size `size`.
    Engine::GameObject* Place(float size, Sdk::AdMediationScript script = {}) {
        // Comes first because the next line needs a main camera and Spawn needs an active scene.
        BeginAds(script);
        Engine::Camera::Main(world())->orthographicSize = size;
        // The references are paths from this root, so renaming "Win" means changing them all. The
        // effect starts inactive, which lets a test see the moment the show turns it on.
        return Spawn({{"name", "Win"},
                      {"components",
                       {{{"type", "Marrowby.Game.ClearShow"},
                         {"settings", {{"asset", "scenes/test_stage/GameSettings"}}},
                         {"longtimeClearEffect", {{"ref", "Win/Effect"}}},
                         {"_PrefabResultUI", {{"template", "templates/ResultPanel"}}},
                         {"_uiContainer", {{"ref", "Win"}}},
                         {"_hideObjects", {{{"ref", "Win/Hud"}}}},
                         {"camController", {{"ref", "Win/Camera"}}}}}},
                      {"children",
                       {{{"name", "Effect"},
                         {"active", false},
                         {"position", {1, 3, 0}},
                         {"scale", {2, 2, 2}}},
                        {{"name", "Hud"}},
                        {{"name", "Stage"}, {"position", {0, 1, 0}}},
                        {{"name", "Camera"},
                         {"components",
                          {{{"type", "Marrowby.Game.CameraController"},
                            {"settings", {{"asset", "scenes/test_stage/GameSettings"}}},
                            {"stageRoot", {{"ref", "Win/Stage"}}},
                            {"maxCamSize", 16},
                            {"minCamSize", 4}}}}}}}});
    }
    // Null until the show has put up its result panel, so the tests assert on it before they press
    // its button.
    Marrowby::UI::ResultUIPresenter* Panel() {
        return world().FindFirstObjectByType<Marrowby::UI::ResultUIPresenter>();
    }
};

TEST_F(ClearShowTest, TheClearEffectFitsTheCamera) {
    struct Case {
        float size;
        glm::vec3 scale, position;
    };
    // Size 8 leaves the effect as placed. Size 16 doubles the scale from 2 to 4 and raises y by 16
    // - 8, from 3 to 11; size 4 halves the scale and lowers y by 4, from 3 to -1. The x position
    // stays at 1 throughout.
    for (const Case c : {Case{8, {2, 2, 2}, {1, 3, 0}}, Case{16, {4, 4, 4}, {1, 11, 0}},
                         Case{4, {1, 1, 1}, {1, -1, 0}}}) {
        SCOPED_TRACE(c.size);
        Engine::GameObject* win = Place(c.size);
        Step();
        GameManager::Instance()->SetState(State::Win);
        // Checks at 0.9 s and at 1.1 s bracket the one-second delay, so a show that starts too
        // early fails as well as one that starts too late.
        StepSeconds(0.9f);
        Engine::GameObject* effect = win->FindChild("Effect");
        EXPECT_FALSE(effect->activeSelf());  // the designer's delay of 1 s
        StepSeconds(0.2f);
        EXPECT_TRUE(effect->activeSelf());
        EXPECT_EQ(effect->transform().localScale(), c.scale);
        EXPECT_EQ(effect->transform().localPosition(), c.position);
        EXPECT_FALSE(win->FindChild("Hud")->activeSelf());
        // Both the show and its stage go before the next size, so that lookups by type or by
        // active scene do not find the previous pass's objects.
        world().Destroy(win);
        UnloadStage(world().scenes().GetActiveScene());
    }
}

TEST_F(ClearShowTest, ThePanelShowsTheNextStagesIconAndNextShowsAnInterstitialAndPlaysOn) {
    // The show refers to the same settings asset, so an entry added before it is placed becomes
    // the stage that follows the current one.
    Settings()->stageInfos.push_back({"test_stage/LensStage", "StageIcon_Second"});
    Place(8);
    Step();
    GameManager::Instance()->SetState(State::Win);
    StepSeconds(1.5f);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->gameObject().FindChild("Icon")->GetComponent<Engine::Image>()->sprite,
              "StageIcon_Second");
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Clear"});
    Panel()->button()->Click();
    // A second press in the same frame must add neither another interstitial nor another event.
    // The state is checked without a further step, so the return to Play has to happen within the
    // click.
    Panel()->button()->Click();
    EXPECT_EQ(Shows("interstitial"), 1u);
    EXPECT_EQ(Design("watch_interstitial"), 1u);
    EXPECT_EQ(CurrentState(), State::Play);
}

TEST_F(ClearShowTest, TheWinTurnsTheStageAndTheCameraBackToTheirStart) {
    Engine::GameObject* win = Place(8);
    Step();
    Engine::Transform& stage = win->FindChild("Stage")->transform();
    Engine::Transform& cam = Engine::Camera::Main(world())->transform();
    // A copy, taken before the camera is moved, to compare with at the end.
    const glm::vec3 camStart = cam.position();
    stage.SetRotation(glm::angleAxis(glm::radians(100.0f), glm::vec3(0, 1, 0)));
    stage.SetPosition({0, -2, 0});
    cam.SetPosition(camStart + glm::vec3(1, 2, 0));
    GameManager::Instance()->SetState(State::Win);
    StepSeconds(1.0f + 1.1f);  // the designer's delay, then the return
    // A quaternion and its negative describe the same rotation, so w may end near 1 or near -1;
    // both mean no rotation.
    EXPECT_NEAR(std::abs(stage.rotation().w), 1.0f, 1e-4f);
    // The position that Place gives the stage object.
    EXPECT_NEAR(glm::distance(stage.position(), glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(cam.position(), camStart), 0.0f, 1e-4f);
}

TEST_F(ClearShowTest, NextWithoutALoadedInterstitialStillSendsItsEventAndPlaysOn) {
    Sdk::AdMediationScript script;
    // No interstitial ever becomes available. The event and the return to Play must not depend on
    // an ad having been shown.
    script.interstitial.fill = false;
    Place(8, script);
    Step();
    GameManager::Instance()->SetState(State::Win);
    StepSeconds(1.5f);
    ASSERT_NE(Panel(), nullptr);
    Panel()->button()->Click();
    EXPECT_EQ(Design("watch_interstitial"), 1u);
    EXPECT_EQ(CurrentState(), State::Play);
}

}  // namespace
