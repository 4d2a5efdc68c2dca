// The game played in a window as a player would, stage after stage, by mouse events through SDL:
// consent by a click, the tutorial by clicks and a drag, every item picked at its drawn centre,
// pairs matched, the result panel's next button. Pixels read back show the stage drawn where the
// game picks.
#include <gtest/gtest.h>

#include <map>

#include "WindowGame.h"
#include "app/headless/TutorialBot.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/launch/DefaultDialog.h"
#include "game/screens/ResultUIPresenter.h"
#include "game/screens/SettingUIPresenter.h"
#include "game/screens/TutorialUIPresenter.h"
#include "game/stage/GameProgressNotifyService.h"
#include "game/stage/SettingShow.h"
#include "game/stage/StageDataHolder.h"
#include "game/stage/TargetItem.h"
#include "game/stage/TutorialPresenter.h"
#include "sdk/ad_mediation/LocalAdScreen.h"

namespace {

using Marrowby::Game::TargetItem;
using Status = Marrowby::UI::TutorialUIPresenter::kStatus;
using Hub = Marrowby::Service::GameProgressNotifyService;

// At 1/60 s a frame, 30 frames last 0.5 s.
constexpr int kBetweenClicks = 30;  // past the game's 0.4 s pair steps
constexpr const char* kRed = "test/WindowTestRed";

// A missing widget, or one without a RectTransform, gives (-1, -1) instead of a null dereference,
// so a wrong name surfaces at the caller's next check.
glm::vec2 CentreOfWidget(Engine::GameObject* widget) {
    auto* rect = widget ? widget->GetComponent<Engine::RectTransform>() : nullptr;
    return rect ? rect->screenPosition() : glm::vec2(-1.0f);
}

// The bounds leave room for lighting: (200, 40, 40) counts as red, while (180, 0, 0) does not
// because the comparisons are strict.
bool Red(glm::u8vec4 c) { return c.r > 180 && c.g < 80 && c.b < 80; }

// The steps of a course, shared by the fixtures below. An ASSERT in a helper ends only that
// helper, so a test that must stop there has to ask HasFatalFailure itself.
class WindowCourseBase : public ::testing::Test {
  protected:
    explicit WindowCourseBase(const std::string& language = "English")
        : game({540, 960}, language) {}

    // Declared before the subscriptions so that it is destroyed after them: they are dropped while
    // the game's world still exists.
    WindowGame game;
    std::vector<Engine::Subscription> subs;
    // In the order of the events, so back() is the latest pick. The items belong to the world and
    // are not kept alive here.
    std::vector<const TargetItem*> found;
    // These counters only grow and are not reset between stages; each check compares with a value
    // taken just before its click.
    int unselected = 0;
    int matched = 0;
    // The README's pictures are taken on this stage only (with MARROWBY_SHOTS set).
    bool shootThisStage = false;

    // Call once the game is running, since the hub is used without a null check. Events raised
    // before this call are not counted.
    void Listen() {
        Hub* hub = Hub::Instance();
        subs.push_back(hub->ObservableOnItemFound().Subscribe(
            [this](const Hub::NotifyItemFoundParam& p) { found.push_back(p.Item); }));
        subs.push_back(hub->ObservableOnUnselectedItem().Subscribe(
            [this](const Engine::Unit&) { ++unselected; }));
        subs.push_back(hub->ObservableOnItemMatched().Subscribe(
            [this](const Hub::NotifyItemMatchedParam&) { ++matched; }));
    }

    Engine::World& world() { return game.world(); }

    // Null whenever no tutorial presenter exists; PlayTutorial relies on that to tell that the
    // tutorial is over.
    Marrowby::UI::TutorialUIPresenter* Tutorial() {
        auto* p = world().FindFirstObjectByType<Marrowby::Game::TutorialPresenter>();
        return p ? p->ui() : nullptr;
    }
    bool RingShown() {
        Engine::GameObject* ring =
            Tutorial() ? Tutorial()->gameObject().FindChild("FocusRing") : nullptr;
        return ring && ring->activeInHierarchy();
    }
    // Valid only while the tutorial is up, as Tutorial() is dereferenced unchecked; callers wait
    // for RingShown() or a tutorial status first.
    glm::vec2 Ring() { return CentreOfWidget(Tutorial()->gameObject().FindChild("FocusRing")); }

    // A data holder alone is not enough: the game manager must also have reached Play, otherwise
    // clicks could come too early.
    bool StageReady() {
        GameManager* gm = world().FindFirstObjectByType<GameManager>();
        return world().FindFirstObjectByType<Marrowby::Game::StageDataHolder>() && gm &&
               gm->State() == GameManager::GameState::Play;
    }

    // Turns the diorama by drags until `item` shows at its centre; false when it never does.
    bool BringIntoSight(TargetItem& item) {
        // Looks before each of up to 12 drags and once more after the last. An item already in
        // sight costs no drag, so the view stays as it was.
        for (int turn = 0; turn < 12; ++turn) {
            if (TutorialBot::InSight(world(), item, game.CentreOf(item))) return true;
            game.Drag({120, 900}, {540, 0});
            game.Frames(kBetweenClicks);
        }
        return TutorialBot::InSight(world(), item, game.CentreOf(item));
    }

    void AnswerConsent() {
        ASSERT_TRUE(
            game.Until([&] { return world().FindFirstObjectByType<Zu::ZuL::DefaultDialog>(); }));
        // The dialog gets two frames before its button's position is read.
        game.Frames(2);
        auto* dialog = world().FindFirstObjectByType<Zu::ZuL::DefaultDialog>();
        game.Click(CentreOfWidget(dialog->gameObject().FindChild("Frame/Agree")));
        // Either outcome passes, the tutorial or a stage in play; the wait is given a larger limit
        // because the scene has to open first.
        ASSERT_TRUE(game.Until([&] { return StageReady() || Tutorial(); }, 1800))
            << "the click on agree did not open the stage";
    }

    void PlayTutorial() {
        // The status alone does not suffice: the click goes to the ring's position, so the ring
        // must be active too.
        ASSERT_TRUE(game.Until(
            [&] { return Tutorial() && Tutorial()->status() == Status::Sample1 && RingShown(); }));
        game.Frames(kBetweenClicks + 10);
        game.Click(Ring());
        ASSERT_TRUE(game.Until([&] { return Tutorial()->status() == Status::Rotation; }));
        game.Frames(kBetweenClicks + 10);
        // A drag until the second sample shows, as a player turns the stage.
        glm::vec2 at{120, 900};
        game.Press(at);
        game.Frames(1);
        // Each step moves 8, 9 or 10 pixels, 27 for every three, so the full 240 steps cover 2160
        // pixels. The loop ends as soon as the ring appears, which keeps sample 2 in view.
        for (int step = 0; step < 240 && !RingShown(); ++step) {
            at.x += static_cast<float>(8 + step % 3);
            game.Move(at);
            game.Frames(1);
        }
        // Released before the assertion, so the button is up whether or not the ring appeared.
        game.Release(at);
        game.Frames(1);
        ASSERT_TRUE(RingShown()) << "the drag never brought sample 2 into view";
        ASSERT_TRUE(game.Until([&] { return Tutorial()->status() == Status::Sample2; }));
        game.Frames(kBetweenClicks + 10);
        game.Click(Ring());
        ASSERT_TRUE(game.Until([&] { return StageReady() && !Tutorial(); }, 1800))
            << "the tutorial did not hand over to play";
    }

    // Every item in sight is picked by a click at its drawn centre, and let go by a second.
    void PickEachItemAtItsCentre() {
        for (TargetItem* item : world().FindObjectsByType<TargetItem>()) {
            // Nothing is turned here; items out of view are left to MatchEveryPair, which turns
            // the diorama to reach them.
            if (!TutorialBot::InSight(world(), *item, game.CentreOf(*item))) continue;
            const size_t before = found.size();
            game.Click(game.CentreOf(*item));
            game.Frames(kBetweenClicks);
            // Exactly one new pick is required. This also has to be fatal, because found.back() on
            // the next lines needs a non-empty list.
            ASSERT_EQ(found.size(), before + 1) << item->gameObject().name() << " was not picked";
            EXPECT_EQ(found.back(), item)
                << "a click on " << item->gameObject().name() << "'s centre picked "
                << found.back()->gameObject().name();
            // Letting go matters: an item left selected could be matched with its twin when the
            // loop reaches that one, and the stage would lose a pair before MatchEveryPair.
            const int unselectedBefore = unselected;
            game.Click(game.CentreOf(*item));
            game.Frames(kBetweenClicks);
            ASSERT_GT(unselected, unselectedBefore);
        }
    }

    void MatchEveryPair() {
        // Grouped by Name(), which the two items of a pair share, unlike the object names used in
        // the messages. The map's sorted keys fix the order in which names are played.
        std::map<std::string, std::vector<TargetItem*>> byName;
        for (TargetItem* item : world().FindObjectsByType<TargetItem>())
            byName[item->Name()].push_back(item);
        bool pixelsChecked = false;
        bool pairShot = false;
        for (auto& [name, items] : byName) {
            // Takes items two by two: four of a name give (0, 1) and (2, 3); with three, the last
            // is left alone.
            for (size_t i = 0; i + 1 < items.size(); i += 2) {
                ASSERT_TRUE(BringIntoSight(*items[i])) << items[i]->gameObject().name();
                const glm::vec2 at = game.CentreOf(*items[i]);
                if (!pixelsChecked) {
                    // The picked item in a material of its own: drawn at its centre until it goes.
                    std::vector<Engine::MeshRenderer*> renderers;
                    items[i]->gameObject().GetComponentsInChildren(renderers);
                    // The materials are not put back, since this item disappears once its pair is
                    // matched. Only the stage's first pair is checked this way.
                    for (Engine::MeshRenderer* r : renderers) r->materials.assign(1, kRed);
                    const glm::u8vec4 c = game.PixelAt(at);
                    EXPECT_TRUE(Red(c)) << name << " is not drawn at its centre: " << int(c.r)
                                        << "," << int(c.g) << "," << int(c.b);
                }
                // Taken before the first click of the pair, so the wait below sees only a match
                // made by these two clicks.
                const int before = matched;
                game.Click(at);
                game.Frames(kBetweenClicks);
                // Not the first pair: that one is drawn in the test's red.
                const bool shoot = shootThisStage && pixelsChecked && !pairShot;
                if (shoot) {
                    // Taken while only the first item of the pair is selected.
                    game.Shot("pick-1");
                    ShootTurn();
                }
                // The second item is looked for only now, because the drags so far may have moved
                // it on screen. The first one stays selected through the turns.
                ASSERT_TRUE(BringIntoSight(*items[i + 1])) << items[i + 1]->gameObject().name();
                game.Click(game.CentreOf(*items[i + 1]));
                ASSERT_TRUE(game.Until([&] { return matched > before; }, 300))
                    << name << ": no pair matched";
                game.Frames(kBetweenClicks);
                if (shoot) {
                    game.Shot("pair");
                    pairShot = true;
                }
                // Looks at the same screen point as before the pick. Setting the flag only here
                // makes the second pair the earliest that can be pictured.
                if (!pixelsChecked) {
                    ASSERT_TRUE(game.Until([&] { return !Red(game.PixelAt(at)); }, 300))
                        << name << " still drawn after it was found";
                    pixelsChecked = true;
                }
                // The win may come before the map is used up; after it there is nothing left to
                // pick, so the remaining pairs are skipped.
                if (world().FindFirstObjectByType<GameManager>()->State() ==
                    GameManager::GameState::Win)
                    return;
            }
        }
    }

    // A picture halfway through a drag that turns the diorama, with the button still down.
    void ShootTurn() {
        // Without pictures the drag is skipped too, so an ordinary run does not turn the diorama
        // here.
        if (!WindowGame::Shooting()) return;
        glm::vec2 at{120, 900};
        game.Press(at);
        game.Frames(1);
        for (int step = 0; step < 24; ++step) {
            at.x += static_cast<float>(8 + step % 3);
            game.Move(at);
            game.Frames(1);
            // By step 12 the pointer has moved 116 pixels of the drag's 216, from x = 120 to 236.
            if (step == 12) game.Shot("turn");
        }
        game.Release(at);
        game.Frames(kBetweenClicks);
    }

    void PressNext() {
        Marrowby::UI::ResultUIPresenter* panel = game.UntilResultPanel();
        ASSERT_TRUE(panel) << "no result panel after the win";
        if (shootThisStage) game.Shot("result");
        auto* holder = world().FindFirstObjectByType<Marrowby::Game::StageDataHolder>();
        // Remembers the won stage's holder, so that the wait at the end can tell the next stage
        // from this one.
        Engine::Ref<Engine::Component> won(holder);
        game.Click(CentreOfWidget(&panel->button()->gameObject()));
        // The interstitial that follows closes on a click on its close control, once offered.
        auto closeControl = [&] {
            return world().FindObjectByName(Sdk::LocalAdScreen::kCloseName);
        };
        // Waits up to 600 frames for the close control. If none turns up the course goes on
        // without a click, so a run with no interstitial passes too.
        for (int frame = 0; frame < 600 && !closeControl(); ++frame) game.Frames(1);
        if (Engine::GameObject* close = closeControl()) game.Click(CentreOfWidget(close));
        ASSERT_TRUE(game.Until(
            [&] {
                auto* now = world().FindFirstObjectByType<Marrowby::Game::StageDataHolder>();
                // A different holder must be there, its stage in play and the close control gone;
                // otherwise the next stage's first clicks could land on the interstitial.
                return now && !(won == now) && StageReady() && !closeControl();
            },
            2400))
            << "next did not open the next stage";
    }
};

class WindowCourse : public WindowCourseBase {};

TEST_F(WindowCourse, EveryStagePlayedByMouseFromAFreshDataFolder) {
    AnswerConsent();
    // After consent, when the game has got as far as the tutorial or a stage, and before any pick
    // that the stage checks count.
    Listen();
    PlayTutorial();
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        shootThisStage = stage == 1;
        game.Frames(20);
        PickEachItemAtItsCentre();
        MatchEveryPair();
        ASSERT_EQ(world().FindFirstObjectByType<GameManager>()->State(),
                  GameManager::GameState::Win);
        // Pressed after the third stage as well, so a further stage must open there too.
        PressNext();
        // Stops the course at the first stage with a fatal failure, rather than playing on from an
        // unknown state.
        if (HasFatalFailure()) return;
    }
}

class WindowCourseJapanese : public WindowCourseBase {
  protected:
    WindowCourseJapanese() : WindowCourseBase("Japanese") {}
};

// Only a picture for the README: the settings pop-up opened from the gear, in Japanese.
TEST_F(WindowCourseJapanese, SettingsPictureFromTheGear) {
    if (!WindowGame::Shooting()) GTEST_SKIP() << "takes pictures only, with MARROWBY_SHOTS set";
    AnswerConsent();
    // No Listen() here: the tutorial steps read the tutorial's own state and need none of the
    // counters.
    PlayTutorial();
    game.Frames(20);
    auto* gear = world().FindFirstObjectByType<Marrowby::Game::SettingShow>();
    ASSERT_TRUE(gear);
    game.Click(CentreOfWidget(&gear->gameObject()));
    // Waits for running tweens to end as well, so the pop-up is not pictured halfway through an
    // animation.
    ASSERT_TRUE(game.Until([&] {
        return world().FindFirstObjectByType<Marrowby::UI::SettingUIPresenter>() &&
               world().tweens().activeCount() == 0;
    })) << "the gear did not open the settings";
    game.Frames(10);
    game.Shot("settings-japanese");
}

}  // namespace
