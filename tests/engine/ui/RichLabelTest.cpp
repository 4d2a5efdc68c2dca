/*
 * Checks that a RichLabel finds the link under a screen point, and that this follows the font, the
 * box and the line breaks. The fixture places a label with three links at a known corner, and Cell
 * turns a column and line into a screen point for the lookups. Results are link indices in text
 * order, or -1 for no link. One test sends a tap through the event system to a click handler on
 * the label's object. The last ones swap the world's font and overfill the box.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichLabel.h"
#include "support/TestWorld.h"

namespace {

// A label of font size 20 (cells of 10 x 24 pixels) whose top-left corner is at (100, 500).
struct RichLabelTest : TestSupport::TestWorld {
    Engine::RichLabel* label = nullptr;
    RichLabelTest() {
        Engine::GameObject* o = Make("label");
        auto* rt = o->AddComponent<Engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        // This pivot makes the anchored position the top left corner. The box therefore spans
        // 100..500 across and 300..500 in height, with y growing upwards.
        rt->pivot = {0, 1};
        rt->sizeDelta = {400, 200};
        rt->SetAnchoredPosition({100, 500});
        label = o->AddComponent<Engine::RichLabel>();
        label->fontSize = 20;
        label->text =
            "<b>Name</b>\n<link=T>Terms</link> and <link=P>Privacy</link>\nüb<link=U>ü</link>";
    }
    // The middle of cell (col, line).
    static glm::vec2 Cell(int col, int line) {
        // Lines run downwards while y grows upwards, hence the minus: Cell(4, 1) is (145, 464).
        return {100.0f + 10.0f * static_cast<float>(col) + 5.0f,
                500.0f - 24.0f * static_cast<float>(line) - 12.0f};
    }
};

TEST_F(RichLabelTest, AScreenPointGivesTheLinkUnderIt) {
    struct Case {
        const char* name;
        glm::vec2 at;
        int link;
    };
    // Some misses lie inside the box: Cell(30, 1) has x 405, past the 17 characters of its line,
    // and Cell(0, 3) has y 416, under the third line. In "übü" the last letter is column 2,
    // although it starts at byte 3.
    for (const Case& c : {
             Case{"first letter of Terms", Cell(0, 1), 0},
             Case{"last letter of Terms", Cell(4, 1), 0},
             Case{"space after Terms", Cell(5, 1), -1},
             Case{"between the links", Cell(7, 1), -1},
             Case{"Privacy", Cell(10, 1), 1},
             Case{"past the line's end", Cell(30, 1), -1},
             Case{"the name line", Cell(1, 0), -1},
             Case{"non-ASCII letter counts as one cell", Cell(2, 2), 2},
             Case{"below the last line", Cell(0, 3), -1},
             Case{"left of the label", {95, 476}, -1},
             Case{"above the label", {105, 510}, -1},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(label->FindIntersectingLink(c.at), c.link);
    }
    EXPECT_EQ(label->parsed().links.at(1).id, "P");
    // LinkPoint is the way back: a point it gives for a character of link 1 must be found as link
    // 1 again.
    EXPECT_EQ(label->FindIntersectingLink(label->LinkPoint(1, 3)), 1);
}

TEST_F(RichLabelTest, NoRectTransformFindsNothing) {
    // Without a RectTransform there is no box to place the text in, so even a label that has a
    // link answers -1.
    auto* bare = Make("bare")->AddComponent<Engine::RichLabel>();
    bare->text = "<link=a>a</link>";
    EXPECT_EQ(bare->FindIntersectingLink({0, 0}), -1);
}

// Records the pointer positions of its clicks.
struct ClickRecorder : Engine::PointerClickHandler {
    std::vector<glm::vec2> clicks;
    void OnPointerClick(const Engine::PointerEvent& e) override { clicks.push_back(e.position); }
};

TEST_F(RichLabelTest, ATapOnTheLabelReachesItsClickHandlerWithThePointerPosition) {
    Make("events")->AddComponent<Engine::EventSystem>();
    auto* recorder = label->gameObject().AddComponent<ClickRecorder>();
    Step();
    auto& input = Engine::Input::Of(world());
    input.Inject(0, Engine::TouchPhase::Began, Cell(1, 1));
    // The release is one cell to the right of the press, so the recorded position (125, 464) shows
    // that the click carries the point of release.
    input.Inject(0, Engine::TouchPhase::Ended, Cell(2, 1));
    Step(2);
    // An assertion, since the next line reads the first element.
    ASSERT_EQ(recorder->clicks.size(), 1u);
    EXPECT_EQ(recorder->clicks[0], Cell(2, 1));
}

}  // namespace

namespace {

// A font twice as wide as the cells: the lookups follow the layout it makes, and "Terms" no
// longer fits the first line of a box 120 wide, so it goes onto the second.
struct WideFont : Engine::Font {
    float Advance(char32_t c, float size) override { return c == U'\n' ? 0 : size; }
    float LineHeight(float size) override { return size * 1.2f; }
    Engine::GlyphImage Glyph(char32_t, float) override { return {}; }
    Engine::GlyphImage Rim(char32_t, float, float) override { return {}; }
};

TEST_F(RichLabelTest, TheLinksAreWhereTheWorldsFontLaysThemOut) {
    WideFont wide;
    // The font is a local that goes before the fixture's world does, so it has to be taken out of
    // use again before the test ends.
    Engine::Fonts::Of(world()).Use(&wide);
    label->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta = {120, 200};
    // At 20 a character, "ab " takes 60 of the 120 and "Terms" needs 100 more, so it moves down
    // whole.
    label->text = "<link=A>ab</link> <link=T>Terms</link>";
    EXPECT_EQ(label->FindIntersectingLink({100 + 30, 500 - 12}), 0);   // "b", 20 wide
    EXPECT_EQ(label->FindIntersectingLink({100 + 70, 500 - 12}), -1);  // past the first line
    EXPECT_EQ(label->FindIntersectingLink({100 + 45, 500 - 36}), 1);   // the "r"
    EXPECT_EQ(label->LinkPoint(1, 2), glm::vec2(100 + 50, 500 - 36));
    Engine::Fonts::Of(world()).Use(nullptr);
    // Back on cells of 10, the text needs only 80 and fits one line again, where column 3 is the
    // "T".
    EXPECT_EQ(label->FindIntersectingLink(Cell(3, 0)), 1);
}

// Only what fits the box is laid out, and a link past its last line cannot be pressed.
TEST_F(RichLabelTest, AnEndlessTextIsCutAtTheBoxAndItsLaterLinksAreOutOfReach) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";
    label->text = text + "<link=Z>late</link>";
    const Engine::TextLines& lines = label->layout();
    EXPECT_EQ(lines.widths.size(), 8u);  // 200 / 24
    EXPECT_TRUE(lines.cut);
    EXPECT_EQ(lines.chars.back().codePoint, U'…');
    // A link that was not laid out has no point, and the answer is (0, 0), which lies outside this
    // label.
    EXPECT_EQ(label->LinkPoint(0), glm::vec2(0, 0));
    label->text = std::string(30000, 'w');
    EXPECT_EQ(label->layout().widths.size(), 8u);
    // The box is 400 wide and a cell 10, so a line holds at most 40 characters, however long the
    // word is.
    EXPECT_LE(label->layout().chars.size(), 8u * 40u);
}

}  // namespace
