/*
 * Checks a preview tool that steps through the active items below a target object, showing a label
 * and an icon and putting the item's name on the clipboard. A small tree built from JSON supplies
 * the target, image, button and label that the preview component refers to. The first item appears
 * without a press; each button press then moves on to the next and wraps round after the last.
 * Tests press the button and read the results back from those objects.
 */
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/creative/ItemIconPreview.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using App::CreateIcon::ItemIconPreview;
using Json = nlohmann::ordered_json;

class ItemIconPreviewTest : public TestSupport::TestWorld {
  protected:
    ItemIconPreviewTest() {
        // The one icon asset these tests supply, named "Icon_" plus the item name. Items other
        // than Cup therefore show what happens when an icon is missing. The world is then remade
        // over this folder so that it can find the file.
        res.Write("sprites/Icon_Cup.json", R"({"type": "Sprite", "fields": {"width": 128,
                                                                           "height": 128}})");
        Remake({res.path()});
    }
    // A tool with items named `items` ("-" before a name: inactive) under its target.
    ItemIconPreview* Spawn(const std::vector<std::string>& items) {
        Json children = Json::array();
        // The mark is cut off before naming, so "-Retired" becomes an inactive object called
        // "Retired". Names must not be empty, as the first character is read.
        for (const std::string& n : items)
            children.push_back(n[0] == '-' ? Json{{"name", n.substr(1)}, {"active", false}}
                                           : Json{{"name", n}});
        // The references are paths starting at the root's own name, "Tool". The image and label
        // begin with "Old" and "old", values the preview has to replace, so a display that was
        // never updated is noticed.
        Engine::Template t{
            "test",
            {{"name", "Tool"},
             {"children",
              {{{"name", "Items"}, {"children", children}},
               {{"name", "Icon"}, {"components", {{{"type", "Image"}, {"sprite", "Old"}}}}},
               {{"name", "Next"}, {"components", {{{"type", "Button"}}}}},
               {{"name", "Index"}, {"components", {{{"type", "Label"}, {"text", "old"}}}}},
               {{"name", "Preview"},
                {"components",
                 {{{"type", "App.CreateIcon.ItemIconPreview"},
                   {"_targetObj", {{"ref", "Tool/Items"}}},
                   {"_image", {{"ref", "Tool/Icon"}}},
                   {"_button", {{"ref", "Tool/Next"}}},
                   {"_textIndex", {{"ref", "Tool/Index"}}}}}}}}}}};
        // Label, Sprite and Press look things up through this pointer, which is null until Spawn
        // has been called.
        tool = Engine::Instantiate(world(), t);
        return tool->FindChild("Preview")->GetComponent<ItemIconPreview>();
    }
    std::string Label() { return tool->FindChild("Index")->GetComponent<Engine::Label>()->text; }
    std::string Sprite() { return tool->FindChild("Icon")->GetComponent<Engine::Image>()->sprite; }
    void Press() { tool->FindChild("Next")->GetComponent<Engine::Button>()->Click(); }
    std::string Clipboard() { return world().platform().clipboard; }

    TestSupport::TempFolder res;
    Engine::GameObject* tool = nullptr;
};

TEST_F(ItemIconPreviewTest, EachPressShowsTheNextActiveItemAndCopiesItsName) {
    // Inactive items sit between active ones, so the numbering shows they are skipped and not
    // counted: Kettle is third in the tree but second in the list below.
    Spawn({"Cup", "-Retired", "Kettle", "Teapot", "-Spare", "Hat"});
    struct Shown {
        std::string label, sprite, clipboard;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
    for (int i = 0; i < 5; ++i) {
        // Recorded before pressing, so the first entry is what appears on spawning and the fifth
        // is the return to Cup after four presses.
        shown.push_back({Label(), Sprite(), Clipboard()});
        Press();
    }
    // Without an asset the sprite is emptied, so Kettle doesn't keep showing the cup's icon. The
    // label and clipboard still follow the item.
    EXPECT_EQ(shown, (std::vector<Shown>{{"0: Cup", "Icon_Cup", "Cup"},
                                         {"1: Kettle", "", "Kettle"},  // no icon asset
                                         {"2: Teapot", "", "Teapot"},
                                         {"3: Hat", "", "Hat"},
                                         {"0: Cup", "Icon_Cup", "Cup"}}));
}

TEST_F(ItemIconPreviewTest, WithOneItemEveryPressShowsIndexZero) {
    ItemIconPreview* preview = Spawn({"Cup"});
    // The next index after 0 is 0 again when there is one item; two presses would reveal an index
    // that keeps growing.
    Press();
    Press();
    EXPECT_EQ(preview->index(), 0);
    EXPECT_EQ(Label(), "0: Cup");
}

TEST_F(ItemIconPreviewTest, WithoutAnActiveItemTheLabelIsEmptyAndThereIsNoSprite) {
    Spawn({"-Cup"});
    // Pressing must do no harm with nothing to show, and the message is still logged just once
    // across the spawn and the press.
    Press();
    EXPECT_EQ(Label(), "");
    EXPECT_EQ(Sprite(), "");
    EXPECT_EQ(Clipboard(), "");
    EXPECT_EQ(Logged("no active item under _targetObj"), 1u);
}

}  // namespace
