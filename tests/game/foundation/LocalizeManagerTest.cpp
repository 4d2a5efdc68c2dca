/*
 * Checks how a text key becomes translated text: the system language selects a code, the code
 * names a table under Text/, and the table is searched for the key. When a table is missing the us
 * one stands in, and when the key is not found the key itself is shown. The last test follows the
 * same language into the views, which replace a label's text and an image's sprite when their
 * scene starts. Tables and sprites are written to a temporary resource folder that each test's
 * world reads.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/LocalizeImageView.h"
#include "game/foundation/LocalizeManager.h"
#include "game/foundation/LocalizeTextView.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using VantorLib::LocalizeManager;

// FindInTable needs no manager or world, so the parsing rules are tested on plain strings. For the
// key "k" in "k\nk\tlater\n", the first line has no tab and is passed over, so the second gives
// "later".
TEST(LocalizeTable, LinesOfKeyTabText) {
    struct Case {
        const char* name;
        std::string table;
        std::string key;
        // No value means the key was not found, which differs from a key found with an empty text.
        std::optional<std::string> text;
    } cases[] = {
        {"plain", "a\tA\nb\tB\n", "b", "B"},
        {"line break sequence", "k\tone\\ntwo\n", "k", "one\ntwo"},
        {"a backslash before another letter stays", "k\ta\\tb\n", "k", "a\\tb"},
        {"third field dropped", "k\tsecond\tthird\n", "k", "second"},
        {"first line of a key wins", "k\tfirst\nk\tsecond\n", "k", "first"},
        {"case matters", "Key\tX\n", "key", std::nullopt},
        {"no trimming", " k\tX\n", "k", std::nullopt},
        {"CRLF ends a line", "a\tA\r\nk\tK\r\n", "k", "K"},
        {"CR alone ends a line", "a\tA\rk\tK", "k", "K"},
        {"last line without an end", "a\tA\nk\tK", "k", "K"},
        {"empty text", "k\t\n", "k", ""},
        {"a line without a tab matches nothing", "k\nk\tlater\n", "k", "later"},
        {"a lone key line is no match", "k", "k", std::nullopt},
        {"blank lines skipped", "\n\n\nk\tK", "k", "K"},
        {"empty key", "\tnothing\n", "", "nothing"},
        {"absent", "a\tA\n", "z", std::nullopt},
        {"empty table", "", "a", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalizeManager::FindInTable(c.table, c.key), c.text) << c.name;
}

class LocalizeManagerTest : public TestSupport::TestWorld {
  protected:
    // A world on `res` with the system language `language`, and its manager.
    LocalizeManager* Make(const std::string& language) {
        // The new world has to come first: the language is set on its platform, and Instance()
        // then gives the manager of that world. A manager from an earlier Make belongs to the
        // world replaced here.
        Remake({res.path(), ""});
        world().platform().systemLanguage = language;
        return LocalizeManager::Instance();
    }
    TestSupport::TempFolder res;
};

TEST_F(LocalizeManagerTest, JapaneseSystemsGetJpEveryOtherUs) {
    res.Write("Text/us.txt", "hello\tHello\n");
    res.Write("Text/jp.txt", "hello\tKonnichiwa\n");
    for (auto [language, lang, text] :
         {std::tuple{"Japanese", "jp", "Konnichiwa"}, std::tuple{"English", "us", "Hello"},
          std::tuple{"French", "us", "Hello"}, std::tuple{"Unknown", "us", "Hello"}}) {
        // French and Unknown have no table here and are served from us without being Japanese or
        // English.
        LocalizeManager* m = Make(language);
        EXPECT_EQ(m->Lang(), lang) << language;
        EXPECT_EQ(m->GetText("hello"), text) << language;
        EXPECT_EQ(m->GetText("missing key"), "missing key") << language;
        // What the run says of the language: only English and Japanese are their own table.
        EXPECT_EQ(LocalizeManager::HasOwnTable(language),
                  lang != std::string("us") || language == std::string("English"))
            << language;
    }
}

TEST_F(LocalizeManagerTest, AMissingTableFallsBackToUsOnceTold) {
    res.Write("Text/us.txt", "hello\tHello\n");
    LocalizeManager* m = Make("Japanese");
    // Text/jp does not exist, so the lookup goes on to us. The second lookup takes the same path
    // but must not log again.
    EXPECT_EQ(m->GetText("hello"), "Hello");
    EXPECT_EQ(m->GetText("hello"), "Hello");
    EXPECT_EQ(Logged("no text table 'Text/jp'"), 1u);
}

TEST_F(LocalizeManagerTest, WithNoTableAtAllKeysShowThemselves) {
    LocalizeManager* m = Make("Japanese");
    // Neither jp nor us can be read, so the key comes back as its own text, and the missing us
    // table is reported once over both lookups.
    EXPECT_EQ(m->GetText("hello"), "hello");
    EXPECT_EQ(m->GetText("hello"), "hello");
    EXPECT_EQ(Logged("no text table 'Text/us'"), 1u);
}

TEST_F(LocalizeManagerTest, TablesAreReadAfreshAtEveryLookup) {
    res.Write("Text/us.txt", "k\tbefore\n");
    LocalizeManager* m = Make("English");
    EXPECT_EQ(m->GetText("k"), "before");
    // Rewrites the file under the same manager. A table kept from the first lookup would still
    // answer "before".
    res.Write("Text/us.txt", "k\tafter\n");
    EXPECT_EQ(m->GetText("k"), "after");
}

TEST_F(LocalizeManagerTest, ViewsApplyTheLanguageWhenTheirSceneStarts) {
    res.Write("Text/jp.txt", "title\tTaitoru\n");
    res.Write("sprites/logo_jp.json",
              R"({"type": "Sprite", "fields": {"width": 320, "height": 90}})");
    Make("Japanese");
    auto* label = world().CreateObject("Title")->AddComponent<Engine::Label>();
    // The authored text serves as the key, so it has to be in place before the start, when the
    // view looks it up.
    label->text = "title";
    label->gameObject().AddComponent<VantorLib::View::LocalizeTextView>();
    auto* plain = world().CreateObject("Plain")->AddComponent<Engine::Label>();
    // No table holds this text, so the lookup returns it unchanged and the label looks untouched.
    plain->text = "Not a key";
    plain->gameObject().AddComponent<VantorLib::View::LocalizeTextView>();

    // Builds an image of 10 by 10 showing "authored", with a view that is given its base name by
    // field binding, as loaded scene data would. Binding happens before the first step because the
    // view uses the name at its start.
    auto image = [&](const char* name, const char* base) {
        auto* o = world().CreateObject(name);
        o->AddComponent<Engine::RectTransform>()->sizeDelta = {10, 10};
        auto* img = o->AddComponent<Engine::Image>();
        img->sprite = "authored";
        auto* view = o->AddComponent<VantorLib::View::LocalizeImageView>();
        nlohmann::ordered_json fields{{"_ImageName", base}};
        Engine::BindContext ctx;
        Engine::FieldReader r(fields, ctx, o, name);
        view->BindFields(r);
        return img;
    };
    Engine::Image* logo = image("Logo", "logo");
    Engine::Image* missing = image("Missing", "banner");
    EXPECT_EQ(label->text, "title");  // nothing before the start
    Step();
    EXPECT_EQ(label->text, "Taitoru");
    EXPECT_EQ(plain->text, "Not a key");
    // The base name and the language code make "logo_jp", and the rectangle takes the 320 by 90
    // size from that sprite's resource.
    EXPECT_EQ(logo->sprite, "logo_jp");
    EXPECT_EQ(logo->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta,
              glm::vec2(320, 90));
    // "banner_jp" does not exist, so the view changes neither sprite nor size and logs the missing
    // name once.
    EXPECT_EQ(missing->sprite, "authored");
    EXPECT_EQ(missing->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta,
              glm::vec2(10, 10));
    EXPECT_EQ(Logged("no sprite 'banner_jp'"), 1u);
}

}  // namespace
