/*
 * Drives the matcher through taps on a loaded stage of three pairs and checks its timeline:
 * selection on the first tap, Matched on the second, the announcement 0.2 s later, and the
 * vanishing with star effects at 0.4 s. Results are read from the hub events, sounds, slot views
 * and game state, and the Take calls empty their lists, so an expectation covers just what
 * happened since the last one. Most tests count frames of 0.1 s from the tap that completes a
 * pair. Later tests disturb that timeline with cancels, other items, a stage unload or a
 * switched-off matcher.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "StageTestWorld.h"
#include "engine/fx/Outline.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/SaveDataUtil.h"
#include "game/screens/SelectItemUIPresenter.h"
#include "game/stage/ItemPairMatcher.h"
#include "game/stage/PickUpHandler.h"

namespace {

using Marrowby::Game::TargetItem;
using Marrowby::UI::SelectItemUIPresenter;
using StageTest::State;
using Strings = std::vector<std::string>;

class ItemPairMatcherTest : public StageTest::StageTestWorld {
  protected:
    // Events and sounds from loading are thrown away after the listener is attached, so a test
    // starts with empty lists.
    void SetUp() override {
        stage = LoadStage();
        ASSERT_NE(stage, nullptr);
        ListenToHub();
        TakeHubEvents();
        TakeSounds();
    }
    Engine::GameObject* SlotObject(int i) {
        return world().FindObjectByName(i == 0 ? "Slot1" : "Slot2");
    }
    SelectItemUIPresenter* Slot(int i) {
        return SlotObject(i)->GetComponent<SelectItemUIPresenter>();
    }
    // "" when the slot shows nothing, else its icon's sprite key; "+check" when its check mark
    // shows.
    std::string SlotView(int i) {
        // The check mark is read apart from the icon, so a mark left on an empty slot would show
        // up as "+check" and not pass for "".
        auto* icon = SlotObject(i)->FindChild("Icon")->GetComponent<Engine::Image>();
        std::string view = icon->enabled() ? icon->sprite : "";
        return SlotObject(i)->FindChild("CheckMark")->activeSelf() ? view + "+check" : view;
    }
    glm::vec2 SlotCentre(int i) {
        Engine::Rect r = SlotObject(i)->GetComponent<Engine::RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Looks at the first outline only; at() throws when an item has none.
    static bool Outlined(TargetItem* item) { return item->outlinables().at(0)->enabled(); }
    // With `activeOnly` false the result holds the effects in use as well as those resting in the
    // pool, so its size tells how many were ever made and kept.
    std::vector<Engine::GameObject*> StarEffects(bool activeOnly) {
        std::vector<Engine::GameObject*> out;
        for (Engine::GameObject* o : world().FindAllRoots())
            if (o->name() == "StarEffect" && (!activeOnly || o->activeSelf())) out.push_back(o);
        return out;
    }
    // Completes the pair of `name` by taps; the second item is found in the last frame run.
    void TapPair(const std::string& name) {
        // The second tap's frame counts as t = 0, so a following Step(n) ends at n * 0.1 s on the
        // pair's timeline.
        TapItem(name + " (1)");
        TapItem(name + " (2)");
    }

    Engine::Scene* stage = nullptr;
};

TEST_F(ItemPairMatcherTest, FirstPickSelectsOutlinesAndFillsTheFirstSlot) {
    TargetItem* cup = Item("Cup (1)");
    TapItem("Cup (1)");
    EXPECT_EQ(TakeHubEvents(), Strings{"selecting"});
    EXPECT_EQ(TakeSounds(), Strings{"PickUp"});
    EXPECT_EQ(Matcher()->selectedItem(), cup);
    EXPECT_TRUE(Outlined(cup));
    Step();  // the flip clip's event
    EXPECT_EQ(SlotView(0), "Icon_Cup");
    EXPECT_EQ(SlotView(1), "");
}

TEST_F(ItemPairMatcherTest, APairRunsItsTimelineAtZeroPointTwoAndPointFourSeconds) {
    TargetItem* a = Item("Cup (1)");
    TargetItem* b = Item("Cup (2)");
    const glm::vec3 bPosition = b->transform().position();
    TapItem("Cup (1)");
    TakeHubEvents();
    TakeSounds();
    // Clears whatever the first pick left, so that the single 50 ms vibration below belongs to the
    // second pick.
    Engine::Haptics::Of(world()).Clear();

    TapItem("Cup (2)");  // t = 0
    EXPECT_EQ(TakeHubEvents(), Strings{"unselected"});
    EXPECT_EQ(TakeSounds(), Strings{"PickUp"});
    EXPECT_EQ(CurrentState(), State::Matched);
    EXPECT_TRUE(Outlined(b));
    ASSERT_EQ(Engine::Haptics::Of(world()).vibrations().size(), 1u);
    EXPECT_EQ(Engine::Haptics::Of(world()).vibrations()[0].milliseconds, 50);
    // The second tap alone does not raise the found count; that waits for the announcement at 0.2
    // s.
    EXPECT_EQ(Holder()->GetCurTotalCount(), 0);

    Step();  // t = 0.1: the second slot's flip shows
    EXPECT_EQ(SlotView(1), "Icon_Cup");
    EXPECT_TRUE(TakeHubEvents().empty());

    Step();  // t = 0.2
    EXPECT_EQ(TakeSounds(), Strings{"Matched"});
    // Two of six items give 33.3, reported and saved as 33. The matched event carries the count
    // from before this pair, 0, although the holder already says 2 by the end of the frame.
    EXPECT_EQ(TakeHubEvents(), (Strings{"progress 33", "matched Cup (1)+Cup (2) 0/6"}));
    EXPECT_EQ(SlotView(0), "Icon_Cup+check");
    EXPECT_EQ(SlotView(1), "Icon_Cup+check");
    EXPECT_EQ(Holder()->GetCurTotalCount(), 2);
    EXPECT_EQ(SaveDataUtil::GetStageProgress(0), 33);
    EXPECT_EQ(Matcher()->selectedItem(), nullptr);
    // The items stay visible and the state stays Matched for another 0.2 s after the announcement.
    EXPECT_TRUE(a->gameObject().activeSelf() && b->gameObject().activeSelf());
    EXPECT_EQ(CurrentState(), State::Matched);

    Step(2);  // t = 0.4
    for (TargetItem* item : {a, b}) {
        EXPECT_FALSE(item->gameObject().activeSelf());
        // The vanished items are also taken out of their parent, while their world position stays
        // as it was.
        EXPECT_EQ(item->gameObject().parent(), nullptr);
    }
    EXPECT_EQ(b->transform().position(), bPosition);
    auto effects = StarEffects(true);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->transform().position(), a->transform().position());
    EXPECT_EQ(effects[1]->transform().position(), bPosition);
    EXPECT_TRUE(effects[0]->GetComponent<Engine::ParticleSystem>()->isPlaying());
    EXPECT_TRUE(
        effects[0]->FindChild("Sparkles")->GetComponent<Engine::ParticleSystem>()->isPlaying());
    EXPECT_EQ(CurrentState(), State::Play);
    Step();  // the empty flip shows
    EXPECT_EQ(SlotView(0), "");
    EXPECT_EQ(SlotView(1), "");
    EXPECT_TRUE(TakeSounds().empty());

    // One frame for the flip and nine more make 1.0 s since the effects appeared at 0.4 s. They
    // are switched off, not destroyed, so both still exist.
    Step(9);  // t = 1.4: both effects are back in the pool
    EXPECT_TRUE(StarEffects(true).empty());
    EXPECT_EQ(StarEffects(false).size(), 2u);
}

TEST_F(ItemPairMatcherTest, AMissPulsesOnlyTheMissedItemAndKeepsTheSelection) {
    dt = 0.05f;  // the pulse's own step
    TargetItem* cup = Item("Cup (1)");
    TargetItem* key = Item("Key (1)");
    TapItem("Cup (1)");
    // Two frames of 0.05 s, as long as one usual frame, let the first slot's flip show before the
    // misses begin.
    Step(2);
    TakeHubEvents();
    TakeSounds();
    for (int miss = 0; miss < 2; ++miss) {
        TapItem("Key (1)");
        EXPECT_EQ(TakeHubEvents(), Strings{"unmatched"}) << miss;
        EXPECT_EQ(TakeSounds(), Strings{"Miss"}) << miss;
        EXPECT_EQ(key->transform().localScale(), glm::vec3(1.0f));  // the pulse starts next frame
        Step();
        EXPECT_GT(key->transform().localScale().x, 1.0f);  // pulsing
        EXPECT_EQ(cup->transform().localScale(), glm::vec3(1.0f));
        // With the frame above this makes 0.35 s, enough for the pulse to end. The second round
        // relies on it, as it expects scale 1 again right after its tap.
        Step(6);
    }
    EXPECT_EQ(Matcher()->selectedItem(), cup);
    EXPECT_TRUE(Outlined(cup));
    EXPECT_FALSE(Outlined(key));
    EXPECT_EQ(SlotView(0), "Icon_Cup");
    EXPECT_EQ(CurrentState(), State::Play);
}

TEST_F(ItemPairMatcherTest, TheSameItemAgainOrACancelFromTheFirstSlotEndsTheSelection) {
    // Three routes to the same end. The second uses a different object that carries the guid of
    // the selected cup, so the matcher has to compare guids and not just pointers.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"selected item tapped again", [this] { TapItem("Cup (1)"); }},
        {"another item with the same guid",
         [this] {
             Holder()->SetItemFound(SpawnItem("Cup (3)", Item("Cup (1)")->Guid(), {0, 1.5f, 0}),
                                    false);
         }},
        {"tap on the first slot", [this] { Tap(SlotCentre(0)); }},
    };
    for (const auto& [name, cancel] : cases) {
        TargetItem* cup = Item("Cup (1)");
        TapItem("Cup (1)");
        Step();
        TakeHubEvents();
        TakeSounds();
        cancel();
        EXPECT_EQ(TakeSounds(), Strings{"Cancel"}) << name;
        // Only the last event is pinned down, so a route may publish others before the selection
        // ends.
        Strings events = TakeHubEvents();
        ASSERT_FALSE(events.empty()) << name;
        EXPECT_EQ(events.back(), "unselected") << name;
        EXPECT_EQ(Matcher()->selectedItem(), nullptr) << name;
        EXPECT_FALSE(Outlined(cup)) << name;
        // The slot's view changes with the flip a frame after the cancel, as it does when a slot
        // is filled.
        Step();
        EXPECT_EQ(SlotView(0), "") << name;
    }
}

TEST_F(ItemPairMatcherTest, FoundCountsRunFromZeroToTotalMinusTwoAndTheLastPairWinsForGood) {
    int wins = 0;
    // The matcher owns the subscription, so it ends with the stage's component.
    GameManager::Instance()->OnWin().Subscribe(Matcher(), [&](const Engine::Unit&) { ++wins; });
    State stateAtMatched = State::Play;
    Marrowby::Service::GameProgressNotifyService::Instance()->ObservableOnItemMatched().Subscribe(
        Matcher(), [&](const auto&) { stateAtMatched = CurrentState(); });
    // The first two pairs raise the count to 4 of 6. Five frames after the second tap take the
    // timeline past 0.4 s, so the state is Play again before the next pick.
    for (const char* name : {"Cup", "Key"}) {
        TapPair(name);
        Step(5);
    }
    TakeHubEvents();
    TapPair("Lamp");
    EXPECT_EQ(CurrentState(), State::Matched);
    Step(2);
    EXPECT_EQ(stateAtMatched, State::Win);  // a subscriber after the holder sees the win already
    EXPECT_EQ(CurrentState(), State::Win);
    EXPECT_EQ(wins, 1);
    // The last pair reports 4 found before it, which is 6 - 2, while the progress already counts
    // it: 6 of 6 is 100.
    EXPECT_EQ(TakeHubEvents(), (Strings{"selecting", "unselected", "progress 100",
                                        "matched Lamp (1)+Lamp (2) 4/6"}));
    Step(2);
    EXPECT_FALSE(Item("Lamp (2)")->gameObject().activeSelf());
    // The vanishing step normally brings the state back to Play. After the last pair it must leave
    // Win alone, or the won stage would be playable again.
    EXPECT_EQ(CurrentState(), State::Win);
    Step(20);
    EXPECT_EQ(CurrentState(), State::Win);
    EXPECT_EQ(wins, 1);
}

TEST_F(ItemPairMatcherTest, ACancelOrAnotherItemWhileAPairCompletesLeavesThePairWhole) {
    // Before the pair is announced (selection still set), and after it (selection cleared).
    for (int framesAfterSecond : {1, 3}) {
        SCOPED_TRACE(framesAfterSecond);
        // Emptied per round, so that the single log entry expected below is this round's.
        world().log().Clear();
        const std::string name = framesAfterSecond == 1 ? "Cup" : "Key";
        TapPair(name);
        Step(framesAfterSecond);
        TakeSounds();
        // Both the cancel and the foreign item must be turned away without a sound; the item also
        // leaves one log entry.
        SlotObject(0)->GetComponent<Engine::Button>()->Click();
        Holder()->SetItemFound(Item("Lamp (1)"), false);
        EXPECT_TRUE(TakeSounds().empty());
        EXPECT_EQ(Logged("found while a pair was completing"), 1u);
        // Brings either round to t = 0.4, where the pair vanishes on time despite the disturbance.
        Step(4 - framesAfterSecond);
        EXPECT_FALSE(Item(name + " (1)")->gameObject().activeSelf());
        EXPECT_FALSE(Item(name + " (2)")->gameObject().activeSelf());
        EXPECT_TRUE(Item("Lamp (1)")->gameObject().activeSelf());
        EXPECT_EQ(Matcher()->selectedItem(), nullptr);
        EXPECT_EQ(CurrentState(), State::Play);
        Step(2);
        EXPECT_EQ(SlotView(0), "");
    }
    EXPECT_EQ(Holder()->GetCurTotalCount(), 4);
    Strings events = TakeHubEvents();
    // One "unselected" per completed pair. A cancel that got through would add a third.
    EXPECT_EQ(std::count(events.begin(), events.end(), "unselected"), 2);
}

TEST_F(ItemPairMatcherTest, StarEffectsComeBackAfterASecondAndArePooled) {
    TapPair("Cup");
    Step(4);  // the first pair's effects are out
    TapPair("Key");
    Step(4);  // within that second: two more
    EXPECT_EQ(StarEffects(true).size(), 4u);
    Step(10);
    EXPECT_TRUE(StarEffects(true).empty());
    TapPair("Lamp");
    Step(4);
    EXPECT_EQ(StarEffects(true).size(), 2u);
    // The first two pairs overlapped and needed four effects. The third finds all four resting and
    // takes two of them, so the total does not grow.
    EXPECT_EQ(StarEffects(false).size(), 4u);  // reused, none made
}

TEST_F(ItemPairMatcherTest, TheTutorialsSamplePairGoesFromTutorialToMatchedToPlay) {
    auto* pickUp = world().FindFirstObjectByType<Marrowby::Game::PickUpHandler>();
    // Sets the state without telling the subscribers, so nothing else reacts to a tutorial
    // starting.
    GameManager::Instance()->ChangeStateWithoutEvent(State::Tutorial);
    pickUp->PickUpItemForTutorial(&Item("Cup (1)")->transform());
    EXPECT_EQ(CurrentState(), State::Tutorial);
    pickUp->PickUpItemForTutorial(&Item("Cup (2)")->transform());
    EXPECT_EQ(CurrentState(), State::Matched);
    // The tutorial pick runs no check of the state in between: Matched holds through t = 0.3, and
    // the fourth frame, t = 0.4, returns to Play rather than to Tutorial.
    Step(3);
    EXPECT_EQ(CurrentState(), State::Matched);
    Step();
    EXPECT_EQ(CurrentState(), State::Play);
}

TEST_F(ItemPairMatcherTest, LateStepsOfAnUnloadedStageLeaveTheNextStageAlone) {
    // Unloaded between announce and vanish, and between vanish and the effects' return.
    for (int framesAfterSecond : {3, 6}) {
        SCOPED_TRACE(framesAfterSecond);
        TapPair("Cup");
        // The second tap has used one of the frames, so the unload falls at t = 0.2, just after
        // the announcement, or at t = 0.5, with the effects still out.
        Step(framesAfterSecond - 1);
        // As the faded reload does: the state is Play before the old stage goes.
        GameManager::Instance()->ChangeStateWithoutEvent(State::Play);
        UnloadStage(stage);
        world().log().Clear();
        stage = LoadStage();
        TapItem("Key (1)");  // the new stage's selection, made before the old steps come due
        // Outlasts the old steps in both rounds: 0.2 + 1.2 reaches 1.4 s, past the vanishing at
        // 0.4, and 0.5 + 1.2 goes past the effects' return at 1.4.
        Step(12);
        TargetItem* key = Item("Key (1)");
        EXPECT_EQ(Matcher()->selectedItem(), key);
        EXPECT_TRUE(key->gameObject().activeSelf());
        EXPECT_EQ(SlotView(0), "Icon_Key");
        EXPECT_EQ(CurrentState(), State::Play);
        // A late return of an effect from the unloaded stage must not reach the pool and make it
        // log.
        EXPECT_EQ(Logged("pool:"), 0u);
        // The old stage's cups stay recorded and hidden.
        EXPECT_FALSE(Item("Cup (1)")->gameObject().activeSelf());
        // The saved finds are removed between unload and load, since a stage loaded with them
        // would hide the cups that the next round taps.
        UnloadStage(stage);
        SaveDataUtil::SetStageProgress(0, 0);
        std::filesystem::remove_all(data.path() + "/SaveData");
        stage = LoadStage();
    }
}

}  // namespace

namespace {

TEST_F(ItemPairMatcherTest, APairPendingWhileTheMatcherIsOffCompletesWhenItIsBackOn) {
    TapItem("Cup (1)");
    TapItem("Cup (2)");
    TakeHubEvents();
    Engine::GameObject& system = Matcher()->gameObject();
    // Switches off the whole object, which halts its timed steps. The pair therefore stays in
    // Matched for the full second below, with nothing announced.
    system.SetActive(false);  // its 0.2 s step is dropped
    StepSeconds(1.0f);
    EXPECT_EQ(CurrentState(), State::Matched);
    EXPECT_TRUE(TakeHubEvents().empty());
    system.SetActive(true);
    // The overdue announcement is made inside SetActive itself, before another frame runs.
    EXPECT_EQ(TakeHubEvents(), (Strings{"progress 33", "matched Cup (1)+Cup (2) 0/6"}));
    // The vanishing comes 0.2 s after this late announcement, so 0.3 s is enough to reach it.
    StepSeconds(0.3f);
    EXPECT_EQ(CurrentState(), State::Play);
    TapItem("Key (1)");
    // A fresh pick is accepted, so no trace of the resumed pair blocks the matcher.
    EXPECT_EQ(Matcher()->selectedItem(), Item("Key (1)"));
}

TEST_F(ItemPairMatcherTest, SwitchingOnlyTheComponentOffKeepsThePairsOwnStep) {
    TapItem("Cup (1)");
    TapItem("Cup (2)");
    TakeHubEvents();
    // Turning off the component alone does not drop the pending step. Announcing on re-enable here
    // would publish the pair twice, now and again at 0.2 s.
    Matcher()->SetEnabled(false);
    Matcher()->SetEnabled(true);
    EXPECT_TRUE(TakeHubEvents().empty());  // not announced early
    StepSeconds(0.3f);
    EXPECT_EQ(TakeHubEvents(), (Strings{"progress 33", "matched Cup (1)+Cup (2) 0/6"}));
    // Goes on past the vanishing as well, to catch a second announcement.
    StepSeconds(0.3f);
    EXPECT_TRUE(TakeHubEvents().empty());  // once
}

}  // namespace
