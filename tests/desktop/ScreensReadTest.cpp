// Every pop-up and screen read back from the drawn frame, in English and Japanese, as a player
// reads it: each label's ink inside its box and its panel, captions centred, text that stands out
// from what is behind it, and no text of the other language's table or a key left untranslated.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "LabelPixels.h"
#include "WindowGame.h"
#include "desktop/Letterbox.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/data/SaveDataUtil.h"
#include "game/flow/GameManager.h"
#include "game/flow/NetworkStateManager.h"
#include "game/launch/DefaultDialog.h"
#include "game/screens/AdPopupUIPresenter.h"
#include "game/screens/LoadingUIPresenter.h"
#include "game/screens/MagnifyLensPresentPopUpPresenter.h"
#include "game/screens/NoFillAdsDialogPresenter.h"
#include "game/screens/OfflineUIPresenter.h"
#include "game/screens/ResultUIPresenter.h"
#include "game/screens/SettingUIPresenter.h"
#include "game/screens/SpawnPopup.h"
#include "game/screens/StageProgressBarUI.h"
#include "game/screens/TutorialUIPresenter.h"
#include "game/stage/GameProgressNotifyService.h"
#include "game/stage/SettingShow.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/TargetItem.h"
#include "game/stage/TutorialPresenter.h"
#include "sdk/ad_mediation/LocalAdScreen.h"

namespace {

using LabelPixels::Box;
using Status = Marrowby::UI::TutorialUIPresenter::kStatus;

constexpr double kLegible = 4.5;  // WCAG AA for body text
constexpr int kCentred = 4;       // framebuffer pixels a caption's ink may sit off its box's centre
constexpr int kPlainGround = 120;  // a channel range behind text, of 255: a button's sheen, no mark
constexpr int kDialogFrame = 56;   // the dialog frames' border, in screen pixels
constexpr int kRowGap = 16;        // framebuffer pixels between a text and a button not its own

// Texts a wrong line break would cut where a reader sees it: the lines each is drawn in, and
// whether its last line is the wider (a katakana run kept whole on the second line).
const struct {
    const char* text;
    size_t lines;
    bool lastWider;
} kLineBreaks[] = {
    {"バイブレーション", 1, false},
    {"サウンド", 1, false},
    {"リトライ", 1, false},
    {"最初のステージへ", 2, true},
    {"スワイプで部屋を回して\nペアを探そう！", 2, false},
    {"Swipe to turn the room\nand find its pair!", 2, false},
};

// The text table of a language: key to text.
std::map<std::string, std::string> Table(const std::string& file) {
    std::map<std::string, std::string> table;
    std::ifstream in(std::string(MARROWBY_RESOURCE_DIR) + "/Text/" + file);
    for (std::string line; std::getline(in, line);)
        if (size_t tab = line.find('\t'); tab != std::string::npos)
            table[line.substr(0, tab)] = line.substr(tab + 1);
    return table;
}

bool HasKana(const std::string& text) {
    // The UTF-8 lead bytes of U+3000 to U+9FFF and the full-width forms.
    for (unsigned char c : text)
        if (c == 0xE3 || (c >= 0xE4 && c <= 0xE9) || c == 0xEF) return true;
    return false;
}

bool HasLatinWord(const std::string& text) {
    int run = 0;
    for (unsigned char c : text) {
        run = std::isalpha(c) ? run + 1 : 0;
        if (run >= 3) return true;
    }
    return false;
}

struct Label {
    Engine::Label* label;
    std::string name;  // the object's
    std::string path;  // under the screen's root
};

// How a screen's labels are read.
struct Rules {
    bool plainGround = true;          // nothing but its ground under the text (not over the room)
    bool centred = true;              // captions centred in their boxes
    int frameInset = 0;               // the panel's frame line, in screen pixels from its edge
    std::vector<std::string> exempt;  // labels whose text comes from elsewhere (server, fixed)
};

class ScreensRead : public ::testing::TestWithParam<const char*> {
  protected:
    ScreensRead() : game({540, 960}, GetParam()) {}

    WindowGame game;
    Engine::World& world() { return game.world(); }
    bool japanese() const { return std::string(GetParam()) == "Japanese"; }
    std::string lang() const { return japanese() ? "japanese" : "english"; }

    Box FbBox(const Engine::RectTransform& rect) {
        const Engine::Rect r = rect.screenRect();
        const glm::ivec2 screen{world().platform().screenWidth, world().platform().screenHeight};
        const glm::vec2 lo =
            Desktop::ScreenToFramebuffer({r.x, r.y}, game.host().viewport(), screen);
        const glm::vec2 hi = Desktop::ScreenToFramebuffer({r.x + r.width, r.y + r.height},
                                                          game.host().viewport(), screen);
        return {static_cast<int>(std::round(lo.x)), static_cast<int>(std::round(lo.y)),
                static_cast<int>(std::round(hi.x)) - 1, static_cast<int>(std::round(hi.y)) - 1};
    }
    float FbPerScreen() {
        return static_cast<float>(game.host().viewport().width) /
               static_cast<float>(world().platform().screenWidth);
    }

    // The panel's box less its frame of `frameInset` screen pixels.
    Box Inside(Engine::GameObject& panel, int frameInset) {
        const Box b = FbBox(*panel.GetComponent<Engine::RectTransform>());
        const int inset =
            static_cast<int>(std::round(static_cast<float>(frameInset) * FbPerScreen()));
        return {b.x0 + inset, b.y0 + inset, b.x1 - inset, b.y1 - inset};
    }
    // Where a panel's labels are looked for: the panel and a margin, to catch text outside it.
    Box Around(Engine::GameObject& panel) {
        const Box b = FbBox(*panel.GetComponent<Engine::RectTransform>());
        return {b.x0 - 40, b.y0 - 40, b.x1 + 40, b.y1 + 40};
    }

    Desktop::Pixels Capture() {
        game.host().CaptureNextFrame();
        game.Frames(1);
        return game.host().capture();
    }

    // Waits until no tween runs, so a pop-up is read where it comes to rest.
    void Settle() {
        game.Until([&] { return world().tweens().activeCount() == 0; }, 600);
        game.Frames(10);
    }

    static std::vector<Label> LabelsUnder(Engine::GameObject& root) {
        std::vector<Engine::Label*> found;
        root.GetComponentsInChildren(found);
        std::vector<Label> labels;
        for (Engine::Label* l : found)
            if (l->enabled() && l->gameObject().activeInHierarchy() && !l->text.empty() &&
                l->color.a > 0.0f)
                labels.push_back({l, l->gameObject().name(), l->gameObject().Path()});
        return labels;
    }

    // Reads every label under `root` on `panel` from the drawn frames, with time stopped.
    // A button's or a switch's own text, centred on it.
    static bool IsCaption(Engine::Label& label) {
        Engine::GameObject* parent = label.gameObject().parent();
        return parent &&
               (parent->GetComponent<Engine::Button>() || parent->GetComponent<Engine::Toggle>());
    }

    // The label read from frames drawn with it, again, without it and in another colour.
    LabelPixels::Reading ReadOne(Engine::Label& label, const Box& search) {
        const Desktop::Pixels with = Capture();
        const Desktop::Pixels again = Capture();
        const glm::vec4 colour = label.color;
        label.color.a = 0.0f;
        const Desktop::Pixels without = Capture();
        const float light = 0.3f * colour.r + 0.6f * colour.g + 0.1f * colour.b;
        label.color = glm::vec4(glm::vec3(light > 0.4f ? 0.0f : 1.0f), colour.a);
        const Desktop::Pixels recoloured = Capture();
        label.color = colour;
        return LabelPixels::Read(with, again, without, recoloured, search);
    }

    // What is wrong with a label read in `box` on a panel whose inside is `inside`, each fault
    // one phrase; none when it reads well.
    static std::vector<std::string> PixelFaults(const LabelPixels::Reading& r, const Box& box,
                                                const Box& inside, bool caption, bool plainGround) {
        std::vector<std::string> faults;
        if (r.inkPixels == 0) return {"draws nothing"};
        auto at = [](const Box& b) {
            return std::to_string(b.x0) + "," + std::to_string(b.y0) + " to " +
                   std::to_string(b.x1) + "," + std::to_string(b.y1);
        };
        if (!box.Holds(r.ink, 1))
            faults.push_back("ink " + at(r.ink) + " outside its box " + at(box));
        if (!inside.Holds(r.ink))
            faults.push_back("ink " + at(r.ink) + " over the panel's edge or frame line");
        if (r.contrast < kLegible)
            faults.push_back("hard to read: contrast " + std::to_string(r.contrast));
        if (plainGround && r.behindSpread > kPlainGround)
            faults.push_back("a mark under the text (a frame line, a knob, an arrow)");
        const glm::vec2 off = glm::abs(r.ink.centre() - box.centre());
        if (caption && (off.x > kCentred || off.y > kCentred))
            faults.push_back("caption off centre by " + std::to_string(off.x) + ", " +
                             std::to_string(off.y));
        return faults;
    }

    // Returns the reading of each label by its path.
    std::map<std::string, LabelPixels::Reading> ReadLabels(Engine::GameObject& root,
                                                           Engine::GameObject& panel,
                                                           const std::string& screen,
                                                           const Rules& rules = {}) {
        std::map<std::string, LabelPixels::Reading> inks;
        SCOPED_TRACE(screen);
        const float timeScale = world().timeScale;
        world().timeScale = 0.0f;
        game.Frames(2);
        const Box inside = Inside(panel, rules.frameInset);
        const Box search = Around(panel);
        const auto other = Table(japanese() ? "us.txt" : "jp.txt");
        const auto own = Table(japanese() ? "jp.txt" : "us.txt");
        const std::vector<Label> labels = LabelsUnder(root);
        EXPECT_FALSE(labels.empty()) << "no label on " << screen;
        for (const Label& l : labels) {
            SCOPED_TRACE(l.path + " \"" + l.label->text + "\"");
            const LabelPixels::Reading r = ReadOne(*l.label, search);
            const Box box = FbBox(*l.label->gameObject().GetComponent<Engine::RectTransform>());
            Report(screen, l.path, r.contrast, r.behindSpread);
            inks[l.path] = r;
            const bool caption = rules.centred && IsCaption(*l.label);
            for (const std::string& fault : PixelFaults(r, box, inside, caption, rules.plainGround))
                ADD_FAILURE() << fault;
            // Text crowding a button that is not its own: a row apart, or it reads as one.
            std::vector<Engine::Button*> buttons;
            root.GetComponentsInChildren(buttons);
            for (Engine::Button* button : buttons) {
                Engine::GameObject& b = button->gameObject();
                if (!b.activeInHierarchy() || l.label->gameObject().parent() == &b) continue;
                const Box near = FbBox(*b.GetComponent<Engine::RectTransform>());
                const Box grown{near.x0 - kRowGap, near.y0 - kRowGap, near.x1 + kRowGap,
                                near.y1 + kRowGap};
                const bool apart = r.ink.x1 < grown.x0 || r.ink.x0 > grown.x1 ||
                                   r.ink.y1 < grown.y0 || r.ink.y0 > grown.y1;
                EXPECT_TRUE(r.inkPixels == 0 || apart) << "crowds the button " << b.Path();
            }
            for (const auto& b : kLineBreaks) {
                if (l.label->text != b.text) continue;
                EXPECT_EQ(r.lines.size(), b.lines) << "drawn in another number of lines";
                if (b.lastWider && r.lines.size() > 1) {
                    EXPECT_GT(r.lines.back().x1 - r.lines.back().x0,
                              r.lines.front().x1 - r.lines.front().x0)
                        << "a run broken across the lines";
                }
            }
            const bool exempt =
                std::find(rules.exempt.begin(), rules.exempt.end(), l.name) != rules.exempt.end();
            if (exempt) continue;
            for (const auto& [key, text] : other)
                EXPECT_TRUE(l.label->text != text || own.at(key) == text)
                    << "the other language's text of " << key;
            EXPECT_EQ(own.count(l.label->text), 0u) << "a key shown untranslated";
            if (japanese())
                EXPECT_FALSE(HasLatinWord(l.label->text))
                    << "an English word on the Japanese screen";
            else
                EXPECT_FALSE(HasKana(l.label->text)) << "Japanese on the English screen";
        }
        world().timeScale = timeScale;
        return inks;
    }

    static void Report(const std::string& screen, const std::string& label, double contrast,
                       int spread) {
        std::cout << "[contrast] " << screen << " / " << label << ": " << contrast
                  << " (behind: " << spread << ")\n";
    }

    // Whatever `popup` draws lies inside its own rectangle.
    void ExpectDrawnOnItsPanel(Engine::GameObject& popup) {
        world().timeScale = 0.0f;
        game.Frames(2);
        const Desktop::Pixels with = Capture();
        popup.SetActive(false);
        const Desktop::Pixels without = Capture();
        popup.SetActive(true);
        world().timeScale = 1.0f;
        const Box panel = Inside(popup, 0);
        const LabelPixels::Reading r =
            LabelPixels::Read(with, with, without, with, {0, 0, with.width - 1, with.height - 1});
        EXPECT_GT(r.inkPixels, 0) << "the pop-up draws nothing";
        EXPECT_TRUE(panel.Holds(r.ink, 2))
            << "drawn " << r.ink.x0 << "," << r.ink.y0 << " to " << r.ink.x1 << "," << r.ink.y1
            << " outside its panel " << panel.x0 << "," << panel.y0 << " to " << panel.x1 << ","
            << panel.y1;
    }

    // Waits for the consent dialog and answers agree; `beforeAgree` runs while it is up (the
    // stored preferences then are those the main scene finds).
    void Agree(const std::function<void()>& beforeAgree = [] {}) {
        ASSERT_TRUE(game.Until([&] { return Dialog(); }));
        game.Frames(2);
        beforeAgree();
        game.Click(Dialog()
                       ->gameObject()
                       .FindChild("Frame/Agree")
                       ->GetComponent<Engine::RectTransform>()
                       ->screenPosition());
    }
    Zu::ZuL::DefaultDialog* Dialog() {
        return world().FindFirstObjectByType<Zu::ZuL::DefaultDialog>();
    }
    bool StageReady() {
        GameManager* gm = world().FindFirstObjectByType<GameManager>();
        return world().FindFirstObjectByType<Marrowby::Game::StageDataHolder>() && gm &&
               gm->State() == GameManager::GameState::Play;
    }
    // Agrees to the consent with the tutorial already done, and waits for the stage.
    void OpenStage(int stageIndex = 0) {
        Agree([&] {
            SaveDataUtil::SetIsTapTutorialDone(true);
            for (int i = 0; i < stageIndex; ++i) SaveDataUtil::SetStageCleared(i);
        });
        ASSERT_TRUE(game.Until([&] { return StageReady() && !Loading(); }, 1800))
            << "no stage opened";
        game.Frames(60);
    }
    Marrowby::UI::LoadingUIPresenter* Loading() {
        return world().FindFirstObjectByType<Marrowby::UI::LoadingUIPresenter>();
    }
    Engine::GameObject* Hud() { return world().FindObjectByName("HUD"); }
    Engine::GameObject* PopupLayer() { return Hud() ? Hud()->FindChild("PopupLayer") : nullptr; }
    template <class P>
    P* Spawn(const std::string& tmpl) {
        return Marrowby::UI::SpawnPopup<P>(world(), world().resources().LoadTemplate(tmpl),
                                           PopupLayer(), "test");
    }
    void Shot(const std::string& name) { game.Shot(name + "-" + lang()); }
};

INSTANTIATE_TEST_SUITE_P(Languages, ScreensRead, ::testing::Values("English", "Japanese"));

TEST_P(ScreensRead, ConsentDialog) {
    ASSERT_TRUE(game.Until(
        [&] {
            return Dialog() && !Dialog()
                                    ->gameObject()
                                    .FindChild("Frame/Message")
                                    ->GetComponent<Engine::Label>()
                                    ->text.empty();
        },
        1800));
    Settle();
    Shot("consent");
    Engine::GameObject& root = Dialog()->gameObject();
    ReadLabels(root, *root.FindChild("Frame"), "consent",
               {.frameInset = kDialogFrame, .exempt = {"Message", "Developer", "Caption"}});
}

TEST_P(ScreensRead, TutorialHints) {
    Agree();
    auto tutorial = [&]() -> Marrowby::UI::TutorialUIPresenter* {
        auto* p = world().FindFirstObjectByType<Marrowby::Game::TutorialPresenter>();
        return p ? p->ui() : nullptr;
    };
    auto ring = [&] { return tutorial()->gameObject().FindChild("FocusRing"); };
    ASSERT_TRUE(game.Until(
        [&] {
            return tutorial() && tutorial()->status() == Status::Sample1 &&
                   ring()->activeInHierarchy() && !Loading();
        },
        1800));
    Settle();
    Shot("tutorial-tap");
    Engine::GameObject& root = tutorial()->gameObject();
    ReadLabels(*ring(), root, "tutorial tap hint", {.plainGround = false});
    game.Click(ring()->GetComponent<Engine::RectTransform>()->screenPosition());
    Engine::GameObject* hint = root.FindChild("RotationHint");
    ASSERT_TRUE(game.Until([&] { return hint->activeInHierarchy(); })) << "no turning hint";
    Settle();
    Shot("tutorial-turn");
    const Box text = ReadLabels(*hint, *hint, "tutorial turning hint",
                                {.plainGround = false})[hint->FindChild("Text")->Path()]
                         .ink;
    // The hint's arrows are the marks its box brightens; none may touch the text.
    Engine::Label* label = hint->FindChild("Text")->GetComponent<Engine::Label>();
    Engine::Image* image = hint->GetComponent<Engine::Image>();
    world().timeScale = 0.0f;
    label->color.a = 0.0f;
    const Desktop::Pixels withBox = Capture();
    image->color.a = 0.0f;
    const Desktop::Pixels withoutBox = Capture();
    image->color.a = 1.0f;
    label->color.a = 1.0f;
    world().timeScale = 1.0f;
    int marks = 0;
    for (int y = text.y0 - 2; y <= text.y1 + 2; ++y)
        for (int x = text.x0 - 2; x <= text.x1 + 2; ++x) {
            const glm::ivec4 a(withBox.At(x, y)), b(withoutBox.At(x, y));
            if (a.r + a.g + a.b > b.r + b.g + b.b + 180) ++marks;
        }
    EXPECT_EQ(marks, 0) << "the hint's arrows run into its text";
    const Box box = FbBox(*hint->GetComponent<Engine::RectTransform>());
    for (const char* other : {"Slot1", "Slot2", "LensHint"}) {
        Engine::GameObject* o = Hud()->FindChild(other);
        ASSERT_TRUE(o) << other;
        const Box b = FbBox(*o->GetComponent<Engine::RectTransform>());
        EXPECT_TRUE(b.x1 < box.x0 || b.x0 > box.x1 || b.y1 < box.y0 || b.y0 > box.y1)
            << "the turning hint covers " << other;
    }
}

TEST_P(ScreensRead, Settings) {
    OpenStage();
    auto* gear = world().FindFirstObjectByType<Marrowby::Game::SettingShow>();
    ASSERT_TRUE(gear);
    game.Click(gear->gameObject().GetComponent<Engine::RectTransform>()->screenPosition());
    ASSERT_TRUE(game.Until(
        [&] { return world().FindFirstObjectByType<Marrowby::UI::SettingUIPresenter>(); }));
    Settle();
    Shot("settings");
    Engine::GameObject* root =
        &world().FindFirstObjectByType<Marrowby::UI::SettingUIPresenter>()->gameObject();
    // Read on, then with both switches off: the labels stay put and clear of the knobs.
    std::map<std::string, LabelPixels::Reading> on =
        ReadLabels(*root, *root->FindChild("Panel"), "settings on",
                   {.frameInset = kDialogFrame, .exempt = {"Version"}});
    for (const char* name : {"Panel/Sound", "Panel/Vibration"})
        game.Click(root->FindChild(name)->GetComponent<Engine::RectTransform>()->screenPosition());
    Settle();
    Shot("settings-off");
    std::map<std::string, LabelPixels::Reading> off =
        ReadLabels(*root, *root->FindChild("Panel"), "settings off",
                   {.frameInset = kDialogFrame, .exempt = {"Version"}});
    ASSERT_EQ(on.size(), off.size());
    for (const auto& [path, ink] : on) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(off.count(path));
        EXPECT_NEAR(ink.ink.centre().x, off[path].ink.centre().x, 1.0f)
            << "moved between on and off";
        EXPECT_NEAR(ink.ink.centre().y, off[path].ink.centre().y, 1.0f)
            << "moved between on and off";
    }
}

// The checks themselves, on the settings broken on purpose: each break is found.
TEST_P(ScreensRead, ChecksFindASettingsScreenBrokenOnPurpose) {
    OpenStage();
    auto* gear = world().FindFirstObjectByType<Marrowby::Game::SettingShow>();
    game.Click(gear->gameObject().GetComponent<Engine::RectTransform>()->screenPosition());
    ASSERT_TRUE(game.Until(
        [&] { return world().FindFirstObjectByType<Marrowby::UI::SettingUIPresenter>(); }));
    Settle();
    world().timeScale = 0.0f;
    Engine::GameObject* panel =
        world().FindFirstObjectByType<Marrowby::UI::SettingUIPresenter>()->gameObject().FindChild(
            "Panel");
    const Box inside = Inside(*panel, kDialogFrame);
    auto faultsOf = [&](const char* path, const Box& box) {
        Engine::Label* label = panel->FindChild(path)->GetComponent<Engine::Label>();
        return PixelFaults(ReadOne(*label, Around(*panel)), box, inside, true, true);
    };
    auto boxOf = [&](const char* path) {
        return FbBox(*panel->FindChild(path)->GetComponent<Engine::RectTransform>());
    };
    auto expectFound = [](const std::vector<std::string>& faults, const std::string& phrase) {
        std::string all;
        for (const std::string& f : faults) all += f + "; ";
        EXPECT_NE(all.find(phrase), std::string::npos) << "found: " << all;
    };
    const struct {
        const char* path;
        std::function<void(Engine::GameObject&)> breakIt, mend;
        const char* fault;
    } cases[] = {
        {"Title",
         [](Engine::GameObject& o) { o.GetComponent<Engine::Label>()->color = glm::vec4(1); },
         [](Engine::GameObject& o) {
             o.GetComponent<Engine::Label>()->color = glm::vec4(0.13f, 0.1f, 0.09f, 1);
         },
         "hard to read"},
        // Drawn 12 screen pixels right of the box it belongs in.
        {"Close/Label",
         [](Engine::GameObject& o) {
             o.transform().SetLocalPosition({12, 0, 0});
         },
         [](Engine::GameObject& o) {
             o.transform().SetLocalPosition({0, 0, 0});
         },
         "caption off centre"},
        {"Title",
         [](Engine::GameObject& o) {
             o.transform().SetLocalPosition({0, 440, 0});
         },
         [](Engine::GameObject& o) {
             o.transform().SetLocalPosition({0, 360, 0});
         },
         "over the panel's edge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + ": " + c.fault);
        Engine::GameObject& o = *panel->FindChild(c.path);
        const Box box = boxOf(c.path);
        EXPECT_TRUE(faultsOf(c.path, box).empty()) << "a fault before the break";
        c.breakIt(o);
        const bool moved = std::string(c.fault) == "over the panel's edge";
        expectFound(faultsOf(c.path, moved ? boxOf(c.path) : box), c.fault);
        c.mend(o);
    }
}

TEST_P(ScreensRead, OfflineDialog) {
    Agree([&] { world().platform().reachability = Engine::NetworkReachability::NotReachable; });
    auto dialog = [&]() -> Marrowby::UI::OfflineUIPresenter* {
        return world().FindFirstObjectByType<Marrowby::UI::OfflineUIPresenter>();
    };
    ASSERT_TRUE(game.Until([&] { return dialog(); }, 1800)) << "no offline dialog";
    Settle();
    Shot("offline");
    ReadLabels(dialog()->gameObject(), dialog()->gameObject(), "offline",
               {.frameInset = kDialogFrame});
}

TEST_P(ScreensRead, NoFillDialog) {
    OpenStage();
    world().FindFirstObjectByType<GameManager>()->NoAdsAvailable();
    ASSERT_TRUE(game.Until(
        [&] { return world().FindFirstObjectByType<Marrowby::UI::NoFillAdsDialogPresenter>(); }));
    Settle();
    Shot("nofill");
    Engine::GameObject& root =
        world().FindFirstObjectByType<Marrowby::UI::NoFillAdsDialogPresenter>()->gameObject();
    ReadLabels(root, root, "no-fill", {.frameInset = kDialogFrame});
}

TEST_P(ScreensRead, AdNotice) {
    OpenStage();
    auto* popup = Spawn<Marrowby::UI::AdPopupUIPresenter>("templates/AdPopup");
    ASSERT_TRUE(popup);
    popup->Show(6);
    Settle();
    Shot("adnotice");
    ReadLabels(popup->gameObject(), popup->gameObject(), "ad notice", {.frameInset = kDialogFrame});
}

// A pop-up without text: all it draws lies on its own panel.
TEST_P(ScreensRead, LensPresent) {
    OpenStage();
    auto* popup =
        Spawn<Marrowby::UI::MagnifyLensPresentPopUpPresenter>("templates/LensPresentPopUp");
    ASSERT_TRUE(popup);
    Settle();
    Shot("lenspresent");
    ExpectDrawnOnItsPanel(popup->gameObject());
}

// The stage won pair by pair as the matcher reports them; the progress bar stays full from the
// last pair until next is pressed, and the second stage's back button reads.
TEST_P(ScreensRead, ResultThenSecondStage) {
    OpenStage();
    using Hub = Marrowby::Service::GameProgressNotifyService;
    auto* holder = world().FindFirstObjectByType<Marrowby::Game::StageDataHolder>();
    std::map<std::string, std::vector<Marrowby::Game::TargetItem*>> byName;
    for (Marrowby::Game::TargetItem* item : world().FindObjectsByType<Marrowby::Game::TargetItem>())
        byName[item->Name()].push_back(item);
    Engine::GameObject* bar = Hud()->FindChild("ProgressBar");
    ASSERT_TRUE(bar && bar->GetComponent<Marrowby::UI::StageProgressBarUI>());
    const Engine::Rect barRect = bar->GetComponent<Engine::RectTransform>()->screenRect();
    const glm::vec2 barEnd{barRect.x + barRect.width * 0.9f, barRect.y + barRect.height * 0.5f};
    int found = holder->GetCurTotalCount();
    for (auto& [name, items] : byName)
        for (size_t i = 0; i + 1 < items.size(); i += 2) {
            Hub::Instance()->NotifyItemMatched(items[i], items[i + 1], found,
                                               holder->GetTotalCount());
            found += 2;
            game.Frames(2);
        }
    ASSERT_EQ(found, holder->GetTotalCount());
    const glm::vec3 full(game.PixelAt(barEnd));
    Marrowby::UI::ResultUIPresenter* panel = game.UntilResultPanel();
    ASSERT_TRUE(panel) << "no result panel";
    game.Frames(60);
    Shot("result");
    ExpectDrawnOnItsPanel(panel->gameObject());
    // Under the panel the bar is full or not drawn at all, never a bar emptied.
    const glm::vec3 shown(game.PixelAt(barEnd));
    Engine::GameObject* track = Hud()->FindChild("ProgressTrack");
    const bool barOn = bar->activeSelf(), trackOn = track && track->activeSelf();
    bar->SetActive(false);
    if (track) track->SetActive(false);
    const glm::vec3 none(game.PixelAt(barEnd));
    bar->SetActive(barOn);
    if (track) track->SetActive(trackOn);
    auto near = [](glm::vec3 a, glm::vec3 b) {
        const glm::vec3 d = glm::abs(a - b);
        return d.x + d.y + d.z <= 24.0f;
    };
    EXPECT_TRUE(near(shown, full) || near(shown, none))
        << "the progress bar looks emptied under the result panel";
    game.Click(
        panel->button()->gameObject().GetComponent<Engine::RectTransform>()->screenPosition());
    // The interstitial that follows closes on a click on its close control, once offered.
    auto closeControl = [&] { return world().FindObjectByName(Sdk::LocalAdScreen::kCloseName); };
    for (int frame = 0; frame < 600 && !closeControl(); ++frame) game.Frames(1);
    if (Engine::GameObject* close = closeControl())
        game.Click(close->GetComponent<Engine::RectTransform>()->screenPosition());
    ASSERT_TRUE(game.Until(
        [&] {
            auto* now = world().FindFirstObjectByType<Marrowby::Game::StageDataHolder>();
            return now && now != holder && StageReady() && !Loading() && !closeControl();
        },
        2400))
        << "next did not open the second stage";
    game.Frames(60);
    Shot("stage2");
    Engine::GameObject* back = Hud()->FindChild("BackButton");
    ASSERT_TRUE(back && back->activeInHierarchy());
    ReadLabels(*back, *back, "back to the first stage");
}

// At a normal start the loading view either is gone or stands over the room: the frame's middle,
// where the room is drawn, shows the view's own colour while it is up.
TEST_P(ScreensRead, LoadingViewHidesTheRoomOrIsGone) {
    Agree([] { SaveDataUtil::SetIsTapTutorialDone(true); });
    const glm::vec2 middle{540, 1100};
    int overRoom = 0;
    for (int frame = 0; frame < 1800 && !(StageReady() && !Loading()); ++frame) {
        const bool roomLoaded = world().FindFirstObjectByType<Marrowby::Game::StageDataHolder>();
        Marrowby::UI::LoadingUIPresenter* loading = Loading();
        if (!roomLoaded || !loading) {
            game.Frames(1);
            continue;
        }
        const glm::vec4 own = loading->gameObject().GetComponent<Engine::Image>()->color * 255.0f;
        const glm::u8vec4 drawn = game.PixelAt(middle);
        if (!Loading()) continue;  // it went in the frame drawn
        if (overRoom++ == 5) Shot("loading");
        const glm::vec3 off = glm::abs(glm::vec3(drawn) - glm::vec3(own));
        EXPECT_LE(off.x + off.y + off.z, 12.0f) << "frame " << frame << ": " << int(drawn.r) << ","
                                                << int(drawn.g) << "," << int(drawn.b) << ": "
                                                << "the room shows through the loading view";
    }
    EXPECT_TRUE(StageReady() && !Loading());
}

}  // namespace
