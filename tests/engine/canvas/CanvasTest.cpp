#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichLabel.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

// The draw list of a 400 x 300 screen, its widgets laid out with the fixed cells.
struct CanvasTest : TestSupport::TestWorld {
    CanvasTest() { SetScreen(); }
    void SetScreen() {
        world().platform().screenWidth = 400;
        world().platform().screenHeight = 300;
    }
    // A widget whose rectangle is x, y, width, height in screen pixels.
    Engine::GameObject* Widget(const std::string& name, glm::vec4 r) {
        Engine::GameObject* o = Make(name);
        auto* rt = o->AddComponent<Engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->sizeDelta = {r.z, r.w};
        rt->SetAnchoredPosition({r.x, r.y});
        return o;
    }
    const Engine::DrawList& Build() { return Engine::Canvas::Of(world()).Build(); }
    // The box round every vertex of a list: x, y, width, height.
    static glm::vec4 Bounds(const Engine::DrawList& list) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const Engine::DrawVertex& v : list.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return {lo, hi - lo};
    }
};

TEST_F(CanvasTest, APlainImageIsOneQuadOfItsColourCutAtItsFill) {
    auto* image = Widget("image", {100, 50, 200, 100})->AddComponent<Engine::Image>();
    image->color = {0, 1, 0, 0.5f};
    for (float fill : {1.0f, 0.25f}) {
        SCOPED_TRACE(fill);
        image->SetFillAmount(fill);
        const Engine::DrawList& list = Build();
        ASSERT_EQ(list.commands.size(), 1u);
        EXPECT_EQ(list.commands[0].texture, Engine::kPlain);
        EXPECT_EQ(list.commands[0].indexCount, 6u);
        EXPECT_EQ(Bounds(list), glm::vec4(100, 50, 200 * fill, 100));
        EXPECT_EQ(list.vertices[0].color, image->color);
    }
    image->SetFillAmount(0);
    EXPECT_TRUE(Build().commands.empty());
}

// A 32 x 32 sprite with an 8-pixel frame, and one whose key names no sprite.
struct CanvasSpriteTest : CanvasTest {
    TestSupport::TempFolder folder;
    CanvasSpriteTest() {
        std::filesystem::create_directories(folder / "sprites");
        std::ofstream(folder / "sprites/Frame.json")
            << R"({"type": "Sprite", "fields": {"width": 32, "height": 32, "image": "Frame.png",
                  "border": [8, 8, 8, 8]}})";
        Engine::WorldOptions options;
        options.resourceDir = folder.path();
        Remake(std::move(options));
        SetScreen();
    }
};

TEST_F(CanvasSpriteTest, ANineSlicedSpriteKeepsItsCornersAndNamesItsImage) {
    Widget("frame", {50, 50, 300, 200})->AddComponent<Engine::Image>()->sprite = "Frame";
    Widget("none", {0, 0, 10, 10})->AddComponent<Engine::Image>()->sprite = "NoSuchSprite";
    const Engine::DrawList& list = Build();
    ASSERT_EQ(list.commands.size(), 2u);
    ASSERT_EQ(list.spriteImages, std::vector<std::string>{"Frame.png"});
    EXPECT_EQ(list.commands[0].texture, 1u);
    EXPECT_EQ(list.commands[0].indexCount, 9u * 6u);
    EXPECT_EQ(list.commands[1].texture, Engine::kPlain);
    // The bottom-left corner piece: 8 pixels, a quarter of the image, whose top row is v = 0.
    EXPECT_EQ(list.vertices[0].position, glm::vec2(50, 50));
    EXPECT_EQ(list.vertices[2].position, glm::vec2(58, 58));
    EXPECT_EQ(list.vertices[0].uv, glm::vec2(0, 1));
    EXPECT_EQ(list.vertices[2].uv, glm::vec2(0.25f, 0.75f));
}

// Looks come from the widgets' data: a selectable's tints, an animator state's or a clip's scale.
TEST_F(CanvasTest, APressedButtonTakesItsTintAndAnimationsScaleFromTheirData) {
    Make("events")->AddComponent<Engine::EventSystem>();
    Engine::GameObject* o = Widget("button", {100, 100, 200, 100});
    o->AddComponent<Engine::Image>();
    auto* button = o->AddComponent<Engine::Button>();
    button->pressedTint = {0.5f, 0, 0, 1};
    Step();
    auto& input = Engine::Input::Of(world());
    input.Inject(0, Engine::TouchPhase::Began, {200, 150});
    Step();
    EXPECT_EQ(Build().vertices[0].color, glm::vec4(0.5f, 0, 0, 1));
    input.Inject(0, Engine::TouchPhase::Ended, {200, 150});
    Step();
    EXPECT_EQ(Build().vertices[0].color, glm::vec4(1));

    auto* animator = o->AddComponent<Engine::Animator>();
    animator->controller =
        world().resources().Load<Engine::AnimatorController>("templates/SelectItemSlotAnimator");
    ASSERT_TRUE(animator->controller);
    Step();
    dt = 0.05f;
    animator->SetTrigger("Flip");
    Step();  // a quarter in: edge-on by cos(45 degrees) about the centre
    glm::vec4 b = Bounds(Build());
    EXPECT_NEAR(b.z, 200 * 0.707f, 0.5f);
    EXPECT_NEAR(b.x + b.z / 2, 200, 1e-3f);
    EXPECT_EQ(b.w, 100);
    Step(4);
    EXPECT_EQ(Bounds(Build()), glm::vec4(100, 100, 200, 100));

    animator->SetEnabled(false);
    auto* idle = o->AddComponent<Engine::Animation>();
    idle->clip = "ButtonIdle";
    idle->length = 1.2f;
    dt = 0.3f;
    Step();  // a quarter of the loop: the pulse at its widest
    b = Bounds(Build());
    EXPECT_NEAR(b.z, 200 * 1.04f, 0.5f);
    EXPECT_NEAR(b.w, 100 * 1.04f, 0.5f);
}

// The text runs of labels: a caption is centred on one line inside its padding, at a smaller
// size when it must be, and a long text stays inside its box, cut with an ellipsis.
TEST_F(CanvasTest, ACaptionIsCentredOnOneLineAndLongTextsStayInTheirBoxes) {
    auto* label = Widget("label", {50, 100, 300, 80})->AddComponent<Engine::Label>();
    struct Case {
        const char* name;
        std::string text;
        int lines;  // 0: as many as fit
        bool cut;
    } cases[] = {
        {"short", "Agree", 1, false},
        {"shrunk onto one line", "Disagree politely", 1, false},
        {"explicit break", "two\nlines", 2, false},
        {"a 60 KB message", std::string(60000, 'a') + " end", 0, true},
        {"5,000 lines",
         [] {
             std::string s;
             for (int i = 0; i < 5000; ++i) s += "line\n";
             return s;
         }(),
         0, true},
        {"a 30,000-character word", std::string(30000, 'w'), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->text = c.text;
        const Engine::DrawList& list = Build();
        ASSERT_EQ(list.texts.size(), 1u);
        const Engine::TextRun& run = list.texts[0];
        EXPECT_EQ(run.cut, c.cut);
        if (c.lines) {
            EXPECT_EQ(run.lines, c.lines);
        }
        EXPECT_EQ(run.text.ends_with("…"), c.cut);
        const glm::vec4 b = Bounds(list);
        EXPECT_GE(b.x, 50);
        EXPECT_GE(b.y, 100);
        EXPECT_LE(b.x + b.z, 350);
        EXPECT_LE(b.y + b.w, 180);
        EXPECT_LT(list.vertices.size(), 4000u);  // only what shows is laid out
        if (c.lines == 1) {
            EXPECT_NEAR(b.x + b.z / 2, 200, 1.0f);
            EXPECT_NEAR(b.y + b.w / 2, 140, 1.0f);
            EXPECT_GE(b.x, 50 + 10);  // inside the padding
        }
    }
}

// A rich label on a button's child captions it: fitted on one line and centred like a plain
// label, and a press finds its link where it is drawn.
TEST_F(CanvasTest, ARichLabelCaptioningAButtonIsCentredAndFitted) {
    Engine::GameObject* button = Widget("button", {50, 100, 300, 80});
    button->AddComponent<Engine::Button>();
    Engine::GameObject* caption = Widget("caption", {0, 0, 300, 80});
    caption->SetParent(button, false);
    auto* rich = caption->AddComponent<Engine::RichLabel>();
    rich->fontSize = 48;
    rich->text = "<link=x>Disagree politely</link>";
    const Engine::DrawList& list = Build();
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.texts[0].lines, 1);
    EXPECT_LT(list.texts[0].size, 48);
    const glm::vec4 b = Bounds(list);
    EXPECT_NEAR(b.x + b.z / 2, 200, 1.0f);
    EXPECT_GE(b.x, 50 + 10);
    EXPECT_GE(b.y, 100);
    EXPECT_EQ(rich->FindIntersectingLink({200, 140}), 0);
    EXPECT_EQ(rich->FindIntersectingLink(rich->LinkPoint(0, 0)), 0);
    EXPECT_EQ(rich->FindIntersectingLink({55, 140}), -1);  // in the padding
}

// What a press finds is what is drawn: the link's underline lies under its link point.
TEST_F(CanvasTest, ALinkIsUnderlinedWhereItsLinkPointIs) {
    Engine::GameObject* o = Widget("rich", {20, 100, 200, 150});
    auto* rich = o->AddComponent<Engine::RichLabel>();
    rich->fontSize = 20;
    rich->text = "Read our <link=t>terms of service</link> first";
    const Engine::DrawList& list = Build();
    ASSERT_FALSE(list.commands.empty());
    const Engine::DrawCommand& underline = list.commands.back();
    EXPECT_EQ(underline.texture, Engine::kPlain);
    EXPECT_EQ(underline.indexCount, 16u * 6u);   // one piece under each character of the link
    const glm::vec2 p = rich->LinkPoint(0, 10);  // the "s" of service, on the second line
    int below = 0;
    for (uint32_t i = underline.firstIndex; i < underline.firstIndex + underline.indexCount;
         i += 6) {
        const glm::vec2 lo = list.vertices[list.indices[i]].position;
        const glm::vec2 hi = list.vertices[list.indices[i + 2]].position;
        if (p.x > lo.x && p.x < hi.x && hi.y < p.y && hi.y > p.y - 20) ++below;
    }
    EXPECT_EQ(below, 1);
    EXPECT_EQ(rich->FindIntersectingLink(p), 0);
}

}  // namespace
