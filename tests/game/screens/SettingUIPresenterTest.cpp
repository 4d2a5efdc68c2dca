/*
 * Opens the settings pop-up by pressing a button added to the test stage, and checks its two
 * switches against the saved flags. The pop-up takes its opening look from those flags, and a
 * switch writes its flag back at once, which then silences or allows sounds and haptics.
 * TakeSounds and Impacts drain the log they return, so a call whose result is dropped clears
 * earlier entries before the next check.
 */
#include <gtest/gtest.h>

#include "../stage/StageTestWorld.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Toggle.h"
#include "game/data/SaveDataUtil.h"
#include "game/flow/TapticManager.h"
#include "game/screens/SettingUIPresenter.h"
#include "game/stage/SettingShow.h"

namespace {

using Json = nlohmann::ordered_json;

// The settings pop-up from its real template, opened by a settings button on the test stage.
class SettingUIPresenterTest : public StageTest::StageTestWorld {
  protected:
    void SetUp() override {
        // The button is appended to the scene's JSON before the build, so its references resolve
        // within that scene. A null result is fatal in SetUp, and googletest then skips the test
        // body.
        ASSERT_NE(LoadEditedStage("SettingStage",
                                  [](Json& scene) {
                                      scene["objects"].push_back(
                                          Json::parse(R"({"name": "SettingButton", "components": [
                {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
                {"type": "Marrowby.Game.SettingShow",
                 "_PrefabSettingObj": {"template": "templates/SettingUI"},
                 "_btn": {"ref": "SettingButton"}, "_parent": {"ref": "HUD"}}]})"));
                                  }),
                  nullptr);
        TakeSounds();
    }
    Engine::GameObject* Find(const std::string& name) { return world().FindObjectByName(name); }
    // Presses the settings button; the pop-up's switches start in the next frame.
    void Open() {
        Find("SettingButton")->GetComponent<Engine::Button>()->Click();
        Step();
    }
    // Searches afresh on each call, so the pop-up must be open; with two open it reaches just one
    // of them.
    Engine::Toggle* Switch(const char* name) {
        return Find("SettingUI")
            ->FindChild(std::string("Panel/") + name)
            ->GetComponent<Engine::Toggle>();
    }
    bool OffLook(const char* name) {
        return Find("SettingUI")->FindChild(std::string("Panel/") + name + "/Off")->activeSelf();
    }
    size_t Impacts() {
        const size_t n = Engine::Haptics::Of(world()).vibrations().size();
        Engine::Haptics::Of(world()).Clear();
        return n;
    }
};

TEST_F(SettingUIPresenterTest, OpeningWithSoundOnIsTwoClicksAndRewritesBothFlags) {
    Open();
    // One press gives two clicks: one for the press, one from the pop-up opening with sound on.
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Click", "Click"}));
    EXPECT_TRUE(Switch("Sound")->isOn());
    EXPECT_TRUE(Switch("Vibration")->isOn());
    EXPECT_FALSE(OffLook("Sound"));
    EXPECT_FALSE(OffLook("Vibration"));
}

TEST_F(SettingUIPresenterTest, BothFlagsOffOpenSilentWithBothOffLooks) {
    // The flags are set before opening because the switches read them when they start. The press
    // is silent too.
    SaveDataUtil::SetIsSoundOn(false);
    SaveDataUtil::SetIsVibrationOn(false);
    Open();
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_FALSE(Switch("Sound")->isOn());
    EXPECT_FALSE(Switch("Vibration")->isOn());
    EXPECT_TRUE(OffLook("Sound"));
    EXPECT_TRUE(OffLook("Vibration"));
    // Opening applies the switch states again, and this makes sure that doing so did not turn the
    // saved flag back on.
    EXPECT_FALSE(SaveDataUtil::IsSoundOn());
}

TEST_F(SettingUIPresenterTest, SwitchesStoreAtOnceSoundClicksOnlyWhenTurnedOn) {
    Open();
    TakeSounds();
    std::vector<bool> music;
    SaveDataUtil::OnSoundStatusChange().Subscribe(Matcher(), [&](bool on) { music.push_back(on); });
    // No frame runs between a press and its checks, so the flag, the off look and the notification
    // must all change inside the click.
    Switch("Sound")->Click();
    EXPECT_FALSE(SaveDataUtil::IsSoundOn());
    EXPECT_TRUE(OffLook("Sound"));
    EXPECT_TRUE(TakeSounds().empty());
    Switch("Sound")->Click();
    EXPECT_TRUE(SaveDataUtil::IsSoundOn());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Click"});
    // Exactly two entries, so subscribing does not replay the current value.
    EXPECT_EQ(music, (std::vector<bool>{false, true}));

    Impacts();
    Switch("Vibration")->Click();
    EXPECT_FALSE(SaveDataUtil::IsVibrationOn());
    EXPECT_TRUE(TakeSounds().empty());
    TapticManager::Impact(TapticManager::ImpactFeedback::Medium);
    EXPECT_EQ(Impacts(), 0u);
    Switch("Vibration")->Click();
    TapticManager::Impact(TapticManager::ImpactFeedback::Medium);
    // The count of 1 comes from the explicit Impact, so switching vibration on adds no pulse of
    // its own.
    EXPECT_EQ(Impacts(), 1u);
}

TEST_F(SettingUIPresenterTest, EveryPressOpensAnotherPopUpAndCloseRemovesOne) {
    Open();
    Open();
    std::vector<Marrowby::UI::SettingUIPresenter*> open;
    for (auto* p : world().FindObjectsByType<Marrowby::UI::SettingUIPresenter>()) open.push_back(p);
    ASSERT_EQ(open.size(), 2u);
    TakeSounds();
    // Which of the two comes first does not matter, since the test closes one and counts what is
    // left.
    open.front()->gameObject().FindChild("Panel/Close")->GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Click"});
    Step();
    EXPECT_EQ(world().FindObjectsByType<Marrowby::UI::SettingUIPresenter>().size(), 1u);
}

TEST_F(SettingUIPresenterTest, TheVersionLineEndsInTheConfigurationName) {
    for (auto [development, line] : {std::pair{true, "v1.0.0dev"}, std::pair{false, "v1.0.0def"}}) {
        world().platform().isDevelopmentBuild = development;
        Open();
        EXPECT_EQ(
            Find("SettingUI")->FindChild("Panel/Version")->GetComponent<Engine::Label>()->text,
            line);
        // Each round removes its pop-up and steps a frame, so the next search finds the new one
        // with its own version line.
        world().Destroy(Find("SettingUI"));
        Step();
    }
}

}  // namespace
