#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "desktop/canvas/CanvasFixture.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichLabel.h"
#include "game/launch/DialogLink.h"

namespace {

using CanvasTesting::CanvasFixture;

struct CanvasTextTest : CanvasFixture {
    CanvasTextTest() { SetScreen(600, 400); }
    Engine::Label* MakeLabel(glm::vec4 rect, const std::string& text) {
        auto* label = Widget("label", rect)->AddComponent<Engine::Label>();
        label->text = text;
        return label;
    }
    // Ink in each of `n` horizontal bands of a box, top first.
    std::vector<int> Bands(glm::vec4 box, int n) {
        std::vector<int> ink;
        const float h = box.w / static_cast<float>(n);
        for (int i = n - 1; i >= 0; --i)
            ink.push_back(Ink({box.x, box.y + h * static_cast<float>(i), box.z, h}));
        return ink;
    }
};

// Both tables' texts show, in their own scripts, and stay inside their boxes: the frame round the
// box holds no ink.
TEST_F(CanvasTextTest, LabelsOfBothLanguagesDrawInsideTheirBoxes) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"english", "Settings"},
        {"japanese", "通信できません。ネットワークを確認して、もう一度お試しください。"},
        {"long english", "No video is available right now. Please try again later."},
        {"explicit break", "スワイプで部屋を回して\nペアを探そう！"},
    };
    Engine::Label* label = MakeLabel({150, 100, 300, 200}, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->text = c.text;
        Render(std::string("label_") + c.name);
        EXPECT_GT(Ink({150, 100, 300, 200}), 1500);
        EXPECT_EQ(Ink({0, 0, 600, 100}) + Ink({0, 300, 600, 100}) + Ink({0, 100, 150, 200}) +
                      Ink({450, 100, 150, 200}),
                  0);
    }
}

TEST_F(CanvasTextTest, ALabelTooLongForOneLineWrapsOntoSeveral) {
    Engine::Label* label = MakeLabel({150, 100, 300, 200}, "Settings");
    Render();
    const std::vector<int> one = Bands({150, 100, 300, 200}, 4);
    label->text = "No video is available right now. Please try again later.";
    Render();
    const std::vector<int> many = Bands({150, 100, 300, 200}, 4);
    // One centred line fills the middle bands only; the wrapped text reaches the outer ones.
    EXPECT_EQ(one.front() + one.back(), 0);
    EXPECT_GT(many.front(), 0);
    EXPECT_GT(many.back(), 0);
}

// A message of any length stays inside its box, with nothing drawn over what lies round it.
TEST_F(CanvasTextTest, AnEndlessMessageStaysInsideItsBox) {
    std::string paragraph, lines;
    while (paragraph.size() < 60000) paragraph += "We and our partners measure the game. ";
    for (int i = 0; i < 5000; ++i) lines += "line " + std::to_string(i) + "\n";
    const std::string texts[] = {paragraph, lines, std::string(30000, 'w')};
    auto* label = Widget("message", {150, 100, 300, 200})->AddComponent<Engine::RichLabel>();
    label->fontSize = 30;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 12));
        label->text = text;
        Render("endless_message");
        EXPECT_GT(Ink({150, 100, 300, 200}), 1500);
        EXPECT_EQ(Ink({0, 0, 600, 100}) + Ink({0, 300, 600, 100}) + Ink({0, 100, 150, 200}) +
                      Ink({450, 100, 150, 200}),
                  0);
    }
}

// With the real font's measures: a caption that fits one line at a smaller size takes it; one that
// must wrap breaks between words of kana and kanji, never inside a katakana run.
TEST_F(CanvasTextTest, JapaneseCaptionsKeepTheirKatakanaRunsWhole) {
    struct Case {
        const char* name;
        glm::vec4 box;
        std::vector<std::string> lines;
    } cases[] = {
        {"one line, smaller", {100, 100, 400, 100}, {"最初のステージへ"}},
        {"wrapped", {100, 100, 90, 200}, {"最初の", "ステージ", "へ"}},
    };
    Engine::Label* label = MakeLabel({0, 0, 1, 1}, "最初のステージへ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta = {c.box.z, c.box.w};
        label->gameObject().GetComponent<Engine::RectTransform>()->SetAnchoredPosition(
            {c.box.x, c.box.y});
        Render(std::string("caption_") + c.name);
        const Engine::DrawList& list = Engine::Canvas::Of(world()).drawList();
        ASSERT_EQ(list.texts.size(), 1u);
        std::vector<std::string> lines;
        std::stringstream in(list.texts[0].text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        EXPECT_EQ(lines, c.lines);
    }
}

// The link sits where the wrapped, proportional drawing put it, far from where fixed cells
// would; a tap on its drawn letters opens it, a tap on the plain words does not.
TEST_F(CanvasTextTest, ATapOnADrawnLinkOpensIt) {
    Make("events")->AddComponent<Engine::EventSystem>();
    Engine::GameObject* o = Widget("links", {50, 100, 260, 250});
    auto* label = o->AddComponent<Engine::RichLabel>();
    label->fontSize = 30;
    label->text = "Please read our <link=https://x.example/terms>Terms of Service</link> first";
    o->AddComponent<Zu::ZuL::DialogLink>();
    Step();
    Render("rich_link");
    const glm::vec2 link = label->LinkPoint(0, 1);  // inside the "e" of Terms
    // Drawn in the link colour around that point.
    int blue = 0;
    for (float dx = -8; dx <= 8; ++dx)
        for (float dy = -12; dy <= 12; ++dy) {
            const glm::vec4 c = Pixel(link + glm::vec2(dx, dy));
            if (c.b > 0.8f && c.r < 0.5f) ++blue;
        }
    EXPECT_GT(blue, 5);
    Tap(label->LinkPoint(0, 0) + glm::vec2(0, 60));  // the line below: plain words
    EXPECT_THAT(world().platform().openedUrls, testing::IsEmpty());
    Tap(link);
    EXPECT_THAT(world().platform().openedUrls, testing::ElementsAre("https://x.example/terms"));
}

}  // namespace
