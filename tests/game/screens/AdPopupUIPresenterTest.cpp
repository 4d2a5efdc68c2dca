/*
 * Checks the popup that puts a count into a localized message, shows one of its title sprites and
 * offers a Continue button. The formatting is tested alone, without a world. The other tests build
 * a popup from its template or from inline JSON, call Show, and read back the label, image,
 * animator triggers and recorded design events. A message that cannot take the count must still be
 * shown, unformatted.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/AnalyticsCalls.h"
#include "game/screens/AdPopupUIPresenter.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/Services.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Marrowby::UI::AdPopupUIPresenter;
using Strings = std::vector<std::string>;

TEST(AdPopupFormatTest, OnlyTheCountPlaceholderIsReplaced) {
    struct Case {
        const char* format;
        std::optional<std::string> expected;
    };
    // Text without braces comes back unchanged, and every "{0}" is replaced. Any other use of a
    // brace gives no value at all: "{{0}} left" is not read as an escaped brace, and the lone
    // brace in "0}" is enough to refuse the text.
    const Case cases[] = {
        {"Only {0} items left!", "Only 3 items left!"},
        {"{0}/{0}", "3/3"},
        {"no count at all", "no count at all"},
        {"", ""},
        {"{1} left", std::nullopt},  // another argument than the only one
        {"{0:D2} left", std::nullopt},
        {"{{0}} left", std::nullopt},
        {"{0", std::nullopt},
        {"0}", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(AdPopupUIPresenter::FormatCount(c.format, 3), c.expected);
    }
}

class AdPopupUIPresenterTest : public TestSupport::TestWorld {
  protected:
    AdPopupUIPresenter* FromTemplate() {
        auto tmpl = world().resources().LoadTemplate("templates/AdPopup");
        return Engine::Instantiate(world(), *tmpl)->GetComponent<AdPopupUIPresenter>();
    }
    Engine::Label* Message(AdPopupUIPresenter* p) {
        return p->gameObject().FindChild("Message")->GetComponent<Engine::Label>();
    }
    // Keeps the design events and cuts the seven characters of "design ", so entries read like
    // "watch_popup". The list covers the whole test so far and is not reset by reading.
    Strings Design() {
        Strings out;
        for (auto& c : TestSupport::AnalyticsCalls(*sdk))
            if (c.rfind("design ", 0) == 0) out.push_back(c.substr(7));
        return out;
    }
    std::unique_ptr<Sdk::Services> sdk = std::make_unique<Sdk::Services>(world());
};

// The title is picked from two sprites, so either name passes. The expected 640 by 180 size holds
// for both.
TEST_F(AdPopupUIPresenterTest, ShowSendsItsEventPicksATitleAndPutsTheCountInTheLocalText) {
    AdPopupUIPresenter* popup = FromTemplate();
    popup->Show(3);
    EXPECT_EQ(Message(popup)->text, "Only 3 items left!\nWatch a short ad and keep going.");
    auto* title = popup->gameObject().FindChild("Title");
    const std::string sprite = title->GetComponent<Engine::Image>()->sprite;
    EXPECT_TRUE(sprite == "AdPopupTitle1" || sprite == "AdPopupTitle2") << sprite;
    // Sized to the sprite's own pixels.
    EXPECT_EQ(title->GetComponent<Engine::RectTransform>()->sizeDelta, glm::vec2(640, 180));
    // Comparing the whole trigger list also proves that Show fired its trigger once.
    EXPECT_EQ(popup->gameObject().GetComponent<Engine::Animator>()->triggerLog(), Strings{"Show"});
    EXPECT_EQ(Design(), Strings{"watch_popup"});
}

TEST_F(AdPopupUIPresenterTest, ContinueActsOnceAndRemovesTheNoticeInThatFrame) {
    AdPopupUIPresenter* popup = FromTemplate();
    popup->Show(4);
    Step();
    int continues = 0;
    auto sub = popup->ObservableOnContinue().Subscribe([&](const Engine::Unit&) { ++continues; });
    // This reference turns empty when the object is destroyed, which makes the removal visible
    // below. A plain pointer would dangle instead.
    Engine::Ref<Engine::GameObject> object(&popup->gameObject());
    auto* button = object->FindChild("Continue")->GetComponent<Engine::Button>();
    button->Click();
    // The second click falls in the same frame, while the object still exists, so it is the popup
    // itself that must ignore it: one notification and one "claim_popup".
    button->Click();
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(Design(), (Strings{"watch_popup", "claim_popup"}));
    Step();
    EXPECT_FALSE(object);
}

// One title sprite and a table whose message is not a count message.
class AdPopupOwnTableTest : public TestSupport::TestWorld {
  protected:
    // The table is written before the world is remade, so that the new world can find it. The
    // build flag is set afterwards because it belongs to the new world's platform.
    AdPopupOwnTableTest() {
        resources.Write("Text/us.txt", "ad_popup_text\tOnly {1} left\n");
        Remake({resources.path(), ""});
        world().platform().isDevelopmentBuild = true;
    }
    TestSupport::TempFolder resources;
};

TEST_F(AdPopupOwnTableTest, AMalformedMessageShowsAsItIsWithOneLogLine) {
    // Building and waking are separate steps. The refs such as "Notice/Text" name objects declared
    // further down in the same JSON. With a single sprite in the list the title choice is fixed
    // and can be compared exactly.
    auto loaded = Engine::BuildObjects(
        world(), nlohmann::ordered_json::parse(R"([{"name": "Notice", "components": [
            {"type": "Marrowby.UI.AdPopupUIPresenter", "text": {"ref": "Notice/Text"},
             "titleImage": {"ref": "Notice/Title"}, "TitleSprites": ["OnlyTitle"]}],
          "children": [
            {"name": "Text", "components": [{"type": "Label"}]},
            {"name": "Title", "components": [{"type": "Image"}]}]}])"),
        "test", world().scenes().GetActiveScene(), nullptr);
    Engine::AwakeObjects(world(), loaded);
    auto* popup = loaded.roots[0]->GetComponent<AdPopupUIPresenter>();
    // Each Show logs its own line, so three calls must give three.
    for (int i = 0; i < 3; ++i) popup->Show(5);
    // "{1}" asks for an argument that does not exist, so formatting yields nothing and the raw
    // table text is shown.
    EXPECT_EQ(loaded.roots[0]->FindChild("Text")->GetComponent<Engine::Label>()->text,
              "Only {1} left");
    EXPECT_EQ(loaded.roots[0]->FindChild("Title")->GetComponent<Engine::Image>()->sprite,
              "OnlyTitle");
    EXPECT_EQ(Logged("\"ad_popup_text\" is not a count message"), 3u);
}

}  // namespace
