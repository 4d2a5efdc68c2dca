#include "game/stage/ItemPairMatcher.h"

#include <gtest/gtest.h>

#include "engine/fx/Outline.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/haptics/Haptics.h"
#include "game/data/SaveDataUtil.h"
#include "game/screens/SelectItemUIPresenter.h"
#include "game/stage/PickUpHandler.h"
#include "StageTestWorld.h"

namespace {

using Marrowby::Game::TargetItem;
using Marrowby::UI::SelectItemUIPresenter;
using StageTest::State;
using Strings = std::vector<std::string>;

class ItemPairMatcherTest : public StageTest::StageTestWorld {
protected:
    void SetUp() override {
        stage = LoadStage();
        ASSERT_NE(stage, nullptr);
        ListenToHub();
        TakeHubEvents();
        TakeSounds();
    }
    Engine::GameObject* SlotObject(int i) { return world().FindObjectByName(i == 0 ? "Slot1" : "Slot2"); }
    SelectItemUIPresenter* Slot(int i) { return SlotObject(i)->GetComponent<SelectItemUIPresenter>(); }
    // "" when the slot shows nothing, else its icon's sprite key; "+check" when its check mark shows.
    std::string SlotView(int i) {
        auto* icon = SlotObject(i)->FindChild("Icon")->GetComponent<Engine::Image>();
        std::string view = icon->enabled() ? icon->sprite : "";
        return SlotObject(i)->FindChild("CheckMark")->activeSelf() ? view + "+check" : view;
    }
    static bool Outlined(TargetItem* item) { return item->outlinables().at(0)->enabled(); }
    std::vector<Engine::GameObject*> StarEffects(bool activeOnly) {
        std::vector<Engine::GameObject*> out;
        for (Engine::GameObject* o : world().FindAllRoots())
            if (o->name() == "StarEffect" && (!activeOnly || o->activeSelf())) out.push_back(o);
        return out;
    }
    // Completes the pair of `name` by taps; the second item is found in the last frame run.
    void TapPair(const std::string& name) {
        TapItem(name + " (1)");
        TapItem(name + " (2)");
    }

    Engine::Scene* stage = nullptr;
};

TEST_F(ItemPairMatcherTest, FirstPickSelectsOutlinesAndFillsTheFirstSlot) {
    TargetItem* cup = Item("Cup (1)");
    TapItem("Cup (1)");
    EXPECT_EQ(TakeHubEvents(), (Strings{"found Cup (1)", "selecting"}));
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
    Engine::Haptics::Of(world()).Clear();

    TapItem("Cup (2)");  // t = 0
    EXPECT_EQ(TakeHubEvents(), (Strings{"found Cup (2)", "unselected"}));
    EXPECT_EQ(TakeSounds(), Strings{"PickUp"});
    EXPECT_EQ(CurrentState(), State::Matched);
    EXPECT_TRUE(Outlined(b));
    ASSERT_EQ(Engine::Haptics::Of(world()).vibrations().size(), 1u);
    EXPECT_EQ(Engine::Haptics::Of(world()).vibrations()[0].milliseconds, 50);
    EXPECT_EQ(Holder()->GetCurTotalCount(), 0);

    Step();  // t = 0.1: the second slot's flip shows
    EXPECT_EQ(SlotView(1), "Icon_Cup");
    EXPECT_TRUE(TakeHubEvents().empty());

    Step();  // t = 0.2
    EXPECT_EQ(TakeSounds(), Strings{"Matched"});
    EXPECT_EQ(TakeHubEvents(), (Strings{"matched Cup (1)+Cup (2) 0/6", "progress 33"}));
    EXPECT_EQ(SlotView(0), "Icon_Cup+check");
    EXPECT_EQ(SlotView(1), "Icon_Cup+check");
    EXPECT_EQ(Holder()->GetCurTotalCount(), 2);
    EXPECT_EQ(SaveDataUtil::GetStageProgress(0), 33);
    EXPECT_EQ(Matcher()->selectedItem(), nullptr);
    EXPECT_TRUE(a->gameObject().activeSelf() && b->gameObject().activeSelf());
    EXPECT_EQ(CurrentState(), State::Matched);

    Step(2);  // t = 0.4
    for (TargetItem* item : {a, b}) {
        EXPECT_FALSE(item->gameObject().activeSelf());
        EXPECT_EQ(item->gameObject().parent(), nullptr);
    }
    EXPECT_EQ(b->transform().position(), bPosition);
    auto effects = StarEffects(true);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->transform().position(), a->transform().position());
    EXPECT_EQ(effects[1]->transform().position(), bPosition);
    EXPECT_TRUE(effects[0]->GetComponent<Engine::ParticleSystem>()->isPlaying());
    EXPECT_TRUE(effects[0]->FindChild("Sparkles")->GetComponent<Engine::ParticleSystem>()->isPlaying());
    EXPECT_EQ(CurrentState(), State::Play);
    Step();  // the empty flip shows
    EXPECT_EQ(SlotView(0), "");
    EXPECT_EQ(SlotView(1), "");
    EXPECT_TRUE(TakeSounds().empty());

    Step(9);  // t = 1.4: both effects are back in the pool
    EXPECT_TRUE(StarEffects(true).empty());
    EXPECT_EQ(StarEffects(false).size(), 2u);
}

TEST_F(ItemPairMatcherTest, AMissPulsesOnlyTheMissedItemAndKeepsTheSelection) {
    TargetItem* cup = Item("Cup (1)");
    TargetItem* key = Item("Key (1)");
    TapItem("Cup (1)");
    Step();
    TakeHubEvents();
    TakeSounds();
    for (int miss = 0; miss < 2; ++miss) {
        TapItem("Key (1)");
        EXPECT_EQ(TakeHubEvents(), (Strings{"found Key (1)", "unmatched"})) << miss;
        EXPECT_EQ(TakeSounds(), Strings{"Miss"}) << miss;
        Step();
        EXPECT_GT(key->transform().localScale.x, 1.0f);  // pulsing
        EXPECT_EQ(cup->transform().localScale, glm::vec3(1.0f));
        Step(3);
    }
    EXPECT_EQ(Matcher()->selectedItem(), cup);
    EXPECT_TRUE(Outlined(cup));
    EXPECT_FALSE(Outlined(key));
    EXPECT_EQ(SlotView(0), "Icon_Cup");
    EXPECT_EQ(CurrentState(), State::Play);
}

TEST_F(ItemPairMatcherTest, TheSameItemAgainOrACancelFromTheFirstSlotEndsTheSelection) {
    struct Case {
        const char* name;
        void (*cancel)(ItemPairMatcherTest&);
    } cases[] = {
        {"selected item tapped again", [](ItemPairMatcherTest& t) { t.TapItem("Cup (1)"); }},
        {"another item with the same guid",
         [](ItemPairMatcherTest& t) {
             TargetItem* twin = t.SpawnItem("Cup (3)", t.Item("Cup (1)")->Guid(), {0, 1.5f, 0});
             t.Holder()->SetItemFound(twin, false);
         }},
        {"tap on the first slot", [](ItemPairMatcherTest& t) {
             auto rect = t.SlotObject(0)->GetComponent<Engine::RectTransform>()->screenRect();
             t.Tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
         }},
    };
    for (const auto& k : cases) {
        TargetItem* cup = Item("Cup (1)");
        TapItem("Cup (1)");
        Step();
        TakeHubEvents();
        TakeSounds();
        k.cancel(*this);
        EXPECT_EQ(TakeSounds(), Strings{"Cancel"}) << k.name;
        Strings events = TakeHubEvents();
        ASSERT_FALSE(events.empty()) << k.name;
        EXPECT_EQ(events.back(), "unselected") << k.name;
        EXPECT_EQ(Matcher()->selectedItem(), nullptr) << k.name;
        EXPECT_FALSE(Outlined(cup)) << k.name;
        Step();
        EXPECT_EQ(SlotView(0), "") << k.name;
    }
}

}  // namespace
