#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "desktop/canvas/CanvasFixture.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

using CanvasTesting::CanvasFixture;

struct CanvasScreensTest : CanvasFixture,
                           testing::WithParamInterface<std::tuple<const char*, const char*>> {};

// The game's pop-ups from their templates, in both languages: every label that has a text shows
// ink of its own inside its box (drawn over and over again without it, the box differs).
TEST_P(CanvasScreensTest, EveryLabelOfAPopUpShowsItsText) {
    const auto [name, language] = GetParam();
    world().platform().systemLanguage = language;
    Engine::GameObject* popup = Engine::Instantiate(
        world(), *world().resources().LoadTemplate(std::string("templates/") + name));
    Step();
    Render(std::string(name) + "_" + language);
    std::vector<Engine::Label*> labels;
    popup->GetComponentsInChildren(labels);
    const std::vector<unsigned char> with = pixels();
    for (Engine::Label* l : labels) l->SetEnabled(false);
    Render();
    int withText = 0;
    for (Engine::Label* l : labels) {
        if (l->text.empty()) continue;
        ++withText;
        SCOPED_TRACE(l->gameObject().Path() + ": " + l->text);
        const Engine::Rect r = l->gameObject().GetComponent<Engine::RectTransform>()->screenRect();
        EXPECT_GT(Ink({r.x, r.y, r.width, r.height}, with), 100);
    }
    // Labels that lost their text would pass unseen; the others' texts come at their show.
    const std::map<std::string, int> authored = {
        {"SettingUI", 5}, {"ConsentDialog", 2}, {"NoFillDialog", 1}};
    const auto it = authored.find(name);
    EXPECT_EQ(withText, it == authored.end() ? 0 : it->second);
}

INSTANTIATE_TEST_SUITE_P(Templates, CanvasScreensTest,
                         testing::Combine(testing::Values("SettingUI", "ConsentDialog",
                                                          "NoFillDialog", "TutorialUI",
                                                          "ResultPanel", "AdPopup"),
                                          testing::Values("English", "Japanese")));

}  // namespace
