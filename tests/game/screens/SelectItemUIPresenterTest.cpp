/*
 * Runs two item slots through fills, matches, emptying and taps, and checks what the player would
 * see at each point. The fixture writes a small resource root, remakes the world on it, builds
 * both slots from JSON and records cancel events by slot name in a shared list. A fill or an empty
 * sets a trigger at once, but the icon and check mark change later, at the clip's flip event, so
 * the tests step two frames before they look. The last test swaps the fixture's sprites for the
 * bundled ones and compares the pictures with their assets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/AtomicFile.h"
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
        // These two sprite assets are enough for the slot tests. They name no picture file, so a
        // test that reads pixels has to link the bundled sprites first.
        for (const char* item : {"Cup", "Key"})
            resources.Write(std::string("sprites/Icon_") + item + ".json",
                            R"({"type": "Sprite", "fields": {"width": 128, "height": 128}})");
        // Everything built below belongs to the remade world, so this has to come before any
        // object is created.
        Remake({resources.path(), ""});
        Json hud = {{"name", "HUD"}, {"children", {Slot("Slot1"), Slot("Slot2")}}};
        auto loaded = Engine::BuildObjects(world(), Json::array({hud}), "test", nullptr, nullptr);
        // The slots get their creation handlers here, before the loop fetches them and subscribes.
        Engine::AwakeObjects(world(), loaded);
        for (const char* name : {"Slot1", "Slot2"}) {
            Engine::GameObject* o = loaded.roots[0]->FindChild(name);
            slots.push_back(o->GetComponent<SelectItemUIPresenter>());
            // The slot itself is passed as the owner of the subscription. The captured name points
            // to a string literal, so it stays valid after the loop ends.
            o->GetComponent<SelectItemUIPresenter>()->ObservableOnCancel().Subscribe(
                o->GetComponent<SelectItemUIPresenter>(),
                [this, name](const Engine::Unit&) { cancels.push_back(name); });
        }
    }
    // Brace depth decides the JSON type: {{"ref", path}} is an object with one member, while
    // {"ref", path} would be an array of two strings. The references are full paths from the root,
    // such as "HUD/Slot1/Icon", so the parent must be named HUD.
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
    // Plain pointers into the world's objects; they must not be used once the HUD has been
    // destroyed.
    std::vector<SelectItemUIPresenter*> slots;
    std::vector<std::string> cancels;
};

// No frame is stepped here, so the placeholder icon and the shown check mark must already be
// hidden when the creation handlers have run.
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
    // The shared pointer that Load returns dies at the end of this statement. The test therefore
    // keeps no ownership itself, and the final check can tell whether something else still holds
    // the sprite.
    std::weak_ptr<Engine::Sprite> loaded = Engine::Sprite::Load(world(), "Icon_Cup");
    // The parent is the HUD, so both slots go and neither can be what keeps the sprite loaded.
    world().Destroy(Obj(0).parent());
    Step();
    world().resources().ReleaseUnused();
    EXPECT_FALSE(loaded.expired());
}

TEST_F(SelectItemUIPresenterTest, AFillShowsTheIconAtTheFlipEventAndTheLatestTargetWins) {
    slots[0]->FlipAndFill("Cup");
    // The trigger is logged within the call itself, while the icon stays off until the event.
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
    // The check marks appear within Matched, with no frame in between; hiding them again has to
    // wait for the flip event.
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
    // An empty slot swallows the tap. After the fills, each tap adds its own slot's name, which
    // shows that the two streams do not mix.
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
    // Counted before the fill, so that a log line written because of the missing sprite would show
    // as a difference at the end.
    const size_t logLines = world().log().lines().size();
    slots[1]->FlipAndFill("NoSuchItem");
    Step(2);
    EXPECT_TRUE(Icon(1)->enabled());
    EXPECT_EQ(Icon(1)->sprite, "");
    EXPECT_TRUE(slots[1]->showsItem());
    EXPECT_FALSE(Check(1));
    EXPECT_EQ(world().log().lines().size(), logLines);
}

// The names of the target items in a bundled scene ("Cup (2)" is a "Cup").
std::set<std::string> ItemNames(const std::string& scene) {
    // A set, because both halves of a pair give the same name: "Cup (1)" and "Cup (2)" leave one
    // "Cup". A name without " (" is kept whole, since find then returns npos.
    std::set<std::string> names;
    // A scene that cannot be read counts as an empty one and gives no names; the total at the end
    // of the icon test guards against that.
    auto text = Engine::ReadFile(MARROWBY_RESOURCE_DIR "/scenes/" + scene + ".json");
    std::vector<Json> open = Json::parse(text.value_or("{}")).value("objects", Json::array());
    while (!open.empty()) {
        // Moved out before the pop, because pushing the children below may reallocate the vector
        // and would leave a reference dangling.
        Json o = std::move(open.back());
        open.pop_back();
        for (const Json& c : o.value("components", Json::array()))
            if (c.value("type", "") == "Marrowby.Game.TargetItem")
                names.insert(o["name"].get<std::string>().substr(
                    0, o["name"].get<std::string>().find(" (")));
        for (const Json& child : o.value("children", Json::array())) open.push_back(child);
    }
    return names;
}

// The pixel size a PNG file's header gives; (0, 0) when it is no PNG.
std::pair<int, int> PngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // A missing file or one shorter than 24 bytes fails the read and ends here too.
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // PNG stores its numbers with the high byte first, width at byte 16 and height at byte 20.
    // Bytes 0, 0, 0, 128 give 128.
    auto be = [&](int at) { return h[at] << 24 | h[at + 1] << 16 | h[at + 2] << 8 | h[at + 3]; };
    return {be(16), be(20)};
}

// Every item of every bundled stage: the slot loads its bundled icon, a sprite whose picture is
// there at the size its asset says.
TEST_F(SelectItemUIPresenterTest, EveryBundledItemShowsItsOwnIcon) {
    namespace fs = std::filesystem;
    // The files are linked one by one because the sprites folder already exists as a real folder.
    // Creating a link over an existing name throws, hence the removal first; removing a name that
    // is not there does no harm.
    for (const auto& f : fs::directory_iterator(MARROWBY_RESOURCE_DIR "/sprites")) {
        const fs::path link = fs::path(resources / "sprites") / f.path().filename();
        fs::remove(link);  // the fixture's own two icons give way to the bundled ones
        fs::create_symlink(f.path(), link);
    }
    int items = 0;
    for (const char* stage : {"Stage1", "Stage2", "Stage3", "Stage1Footage"})
        for (const std::string& name : ItemNames(stage)) {
            ++items;
            slots[0]->FlipAndFill(name);
            Step(2);
            ASSERT_EQ(Icon(0)->sprite, "Icon_" + name) << stage;
            auto sprite = Engine::Sprite::Load(world(), Icon(0)->sprite);
            EXPECT_EQ(PngSize(MARROWBY_RESOURCE_DIR "/sprites/" + sprite->image),
                      std::make_pair(int(sprite->width), int(sprite->height)))
                << stage << ": " << name;
        }
    // Without a lower bound the test would pass with nothing checked if the scenes gave no names.
    // An item that occurs in two stages counts twice.
    EXPECT_GE(items, 24);
}

}  // namespace
