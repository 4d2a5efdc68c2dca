#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Sprite.h"
#include "game/screens/SelectItemUIPresenter.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Engine::Json;
using Marrowby::UI::SelectItemUIPresenter;

// Two slots as the heads-up display has them, built from scene data whose icons and check marks
// start shown; the flip clip raises its event 0.1 s in.
class SelectItemUIPresenterTest : public TestSupport::TestWorld {
  protected:
    void SetUp() override {
        // The repository's templates and the icons of two items.
        std::filesystem::create_directory_symlink(MARROWBY_RESOURCE_DIR "/templates",
                                                  resources / "templates");
        for (const char* item : {"Cup", "Key"})
            resources.Write(std::string("sprites/Icon_") + item + ".json",
                            R"({"type": "Sprite", "fields": {"width": 128, "height": 128}})");
        Remake({resources.path(), ""});
        Json hud = {{"name", "HUD"}, {"children", {Slot("Slot1"), Slot("Slot2")}}};
        auto loaded = Engine::BuildObjects(world(), Json::array({hud}), "test", nullptr, nullptr);
        Engine::AwakeObjects(world(), loaded);
        for (const char* name : {"Slot1", "Slot2"}) {
            Engine::GameObject* o = loaded.roots[0]->FindChild(name);
            slots.push_back(o->GetComponent<SelectItemUIPresenter>());
            o->GetComponent<SelectItemUIPresenter>()->ObservableOnCancel().Subscribe(
                o->GetComponent<SelectItemUIPresenter>(),
                [this, name](const Engine::Unit&) { cancels.push_back(name); });
        }
    }
    static Json Slot(const std::string& name) {
        const std::string path = "HUD/" + name;
        return {
            {"name", name},
            {"components",
             {{{"type", "RectTransform"}},
              {{"type", "Image"}},
              {{"type", "Button"}},
              {{"type", "Animator"},
               {"controller", {{"asset", "templates/SelectItemSlotAnimator"}}}},
              {{"type", "Marrowby.UI.SelectItemUIPresenter"},
               {"_btn", {{"ref", path}}},
               {"_iconImage", {{"ref", path + "/Icon"}}},
               {"_animator", {{"ref", path}}},
               {"_checkMackObj", {{"ref", path + "/CheckMark"}}}}}},
            {"children",
             {{{"name", "Icon"}, {"components", {{{"type", "Image"}, {"sprite", "Placeholder"}}}}},
              {{"name", "CheckMark"}, {"components", {{{"type", "Image"}}}}}}}};
    }
    Engine::GameObject& Obj(int i) { return slots[static_cast<size_t>(i)]->gameObject(); }
    Engine::Image* Icon(int i) { return Obj(i).FindChild("Icon")->GetComponent<Engine::Image>(); }
    bool Check(int i) { return Obj(i).FindChild("CheckMark")->activeSelf(); }
    void Click(int i) { Obj(i).GetComponent<Engine::Button>()->Click(); }
    const std::vector<std::string>& Triggers(int i) {
        return Obj(i).GetComponent<Engine::Animator>()->triggerLog();
    }

    TestSupport::TempFolder resources;
    std::vector<SelectItemUIPresenter*> slots;
    std::vector<std::string> cancels;
};

TEST_F(SelectItemUIPresenterTest, SlotsStartEmptyWhateverTheirContentShowed) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Icon(i)->enabled());
        EXPECT_FALSE(Check(i));
        EXPECT_FALSE(slots[static_cast<size_t>(i)]->showsItem());
    }
}

TEST_F(SelectItemUIPresenterTest, AnIconOnceShownStaysLoadedForTheRun) {
    slots[0]->FlipAndFill("Cup");
    Step(2);
    ASSERT_EQ(Icon(0)->sprite, "Icon_Cup");
    std::weak_ptr<Engine::Sprite> loaded = Engine::Sprite::Load(world(), "Icon_Cup");
    world().Destroy(Obj(0).parent());
    Step();
    world().resources().ReleaseUnused();
    EXPECT_FALSE(loaded.expired());
}

TEST_F(SelectItemUIPresenterTest, AFillShowsTheIconAtTheFlipEventAndTheLatestTargetWins) {
    slots[0]->FlipAndFill("Cup");
    EXPECT_EQ(Triggers(0), std::vector<std::string>{"Flip"});
    EXPECT_FALSE(Icon(0)->enabled());
    slots[0]->FlipAndFill("Key");  // a second flip before the first one's event
    Step(2);
    EXPECT_TRUE(Icon(0)->enabled());
    EXPECT_EQ(Icon(0)->sprite, "Icon_Key");
    EXPECT_FALSE(Check(0));
}

TEST_F(SelectItemUIPresenterTest, CheckMarksShowTogetherAndStayUntilTheEmptyFlipEvent) {
    for (auto* slot : slots) slot->FlipAndFill("Cup");
    Step(2);
    for (auto* slot : slots) slot->Matched();
    EXPECT_TRUE(Check(0) && Check(1));
    EXPECT_EQ(Triggers(1).back(), "Matched");
    for (auto* slot : slots) slot->FlipAndEmpty();
    EXPECT_TRUE(Check(0) && Check(1));
    Step(2);
    EXPECT_FALSE(Check(0) || Check(1));
    EXPECT_FALSE(Icon(0)->enabled() || Icon(1)->enabled());
}

TEST_F(SelectItemUIPresenterTest, ATapCancelsOnlyWhileTheSlotShowsAnItemOnItsOwnStream) {
    Click(0);
    EXPECT_TRUE(cancels.empty());
    for (auto* slot : slots) slot->FlipAndFill("Cup");
    Step(2);
    Click(0);
    Click(1);
    EXPECT_EQ(cancels, (std::vector<std::string>{"Slot1", "Slot2"}));
}

// The icon is the loaded sprite, not a key that may name nothing: a missing one leaves the icon
// shown without a sprite, and nothing else reacts.
TEST_F(SelectItemUIPresenterTest, AMissingIconLeavesTheImageOnWithNoSprite) {
    const size_t logLines = world().log().lines().size();
    slots[1]->FlipAndFill("NoSuchItem");
    Step(2);
    EXPECT_TRUE(Icon(1)->enabled());
    EXPECT_EQ(Icon(1)->sprite, "");
    EXPECT_TRUE(slots[1]->showsItem());
    EXPECT_FALSE(Check(1));
    EXPECT_EQ(world().log().lines().size(), logLines);
}

}  // namespace
