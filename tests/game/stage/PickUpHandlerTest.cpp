/*
 * Plays taps on the sample stage frame by frame and checks which of them select an item. A tap is
 * a touch down, some frames of holding and a release; its result is read from the pair matcher's
 * selection, the haptics record, the sounds and the log. Tapping the selected item again cancels
 * it, and the table tests use that to begin each case with nothing selected.
 */
#include <gtest/gtest.h>

#include "StageTestWorld.h"
#include "engine/haptics/Haptics.h"
#include "game/stage/PickUpHandler.h"

namespace {

using Marrowby::Game::TargetItem;
using StageTest::State;

class PickUpHandlerTest : public StageTest::StageTestWorld {
  protected:
    void SetUp() override {
        ASSERT_NE(LoadStage(), nullptr);
        // Empties whatever loading has played, so a later check for silence covers the taps alone.
        TakeSounds();
    }
    TargetItem* Selected() { return Matcher()->selectedItem(); }
    size_t Vibrations() { return Engine::Haptics::Of(world()).vibrations().size(); }
};

TEST_F(PickUpHandlerTest, TapLimitsAreStrict) {
    // The stage allows less than 0.3 s and less than 400 squared pixels (20 pixels).
    struct Case {
        // At 0.1 s a frame, 2 frames last 0.2 s and pass, while 3 frames last 0.3 s and fail. The
        // move {12, 16} gives 144 + 256 = 400 and fails like {20, 0}; {19, 0} gives 361 and
        // passes.
        int holdFrames;
        glm::vec2 moved;
        bool picks;
    } cases[] = {
        {1, {0, 0}, true},   {2, {19, 0}, true}, {2, {12, 16}, false},
        {2, {20, 0}, false}, {3, {0, 0}, false}, {1, {0, -19}, true},
    };
    for (const auto& k : cases) {
        Tap(ScreenOf(Item("Cup (1)")), k.holdFrames, k.moved);
        EXPECT_EQ(Selected() != nullptr, k.picks)
            << k.holdFrames << " frames, moved " << k.moved.x << "," << k.moved.y;
        if (Selected()) TapItem("Cup (1)");  // cancel for the next case
    }
}

TEST_F(PickUpHandlerTest, AReleaseIsMeasuredAgainstTheLastTouchDownMadeInPlay) {
    Tap({100, 1700});  // empty space, in Play
    GameManager::Instance()->ChangeStateWithoutEvent(State::Tutorial);
    auto& input = Engine::Input::Of(world());
    const glm::vec2 cup = ScreenOf(Item("Cup (1)"));
    // This touch down falls in Tutorial and must not be recorded. If it were, the release one
    // frame later at the same point would meet both limits and pick the cup.
    input.Inject(0, Engine::TouchPhase::Began, cup);
    Step();
    GameManager::Instance()->ChangeStateWithoutEvent(State::Play);
    input.Inject(0, Engine::TouchPhase::Ended, cup);
    Step();
    EXPECT_EQ(Selected(), nullptr);
}

TEST_F(PickUpHandlerTest, HitsReachTheItemThroughChildCollidersAndOtherLayers) {
    struct Case {
        const char* name;
        glm::vec3 point;
        const char* item;
    } cases[] = {
        {"child collider of an item", {-1.5f, -2.5f, 0}, "Lamp (1)"},
        {"behind a shelf on the default layer", {-1.5f, 0, 0}, "Key (1)"},
    };
    for (const auto& k : cases) {
        Engine::Haptics::Of(world()).Clear();
        Tap(ScreenOf(k.point));
        ASSERT_NE(Selected(), nullptr) << k.name;
        EXPECT_EQ(Selected(), Item(k.item)) << k.name;
        EXPECT_EQ(Vibrations(), 1u) << k.name;
        TapItem(k.item);
    }
}

TEST_F(PickUpHandlerTest,
       NothingIsPickedBeyondReachOnEmptySpaceOrOnATargetLayerColliderWithoutItem) {
    // The ray starts at the near plane (z = -9.7); the tap sphere (0.3) would touch this one 1000.9
    // units along it.
    SpawnItem("Far", "far", {0, 1.5f, 992.0f});
    Spawn({{"name", "Stray"},
           {"layer", 8},
           {"position", {0, -1.5f, 0}},
           {"components", {{{"type", "BoxCollider"}}}}});
    world().log().Clear();
    for (glm::vec3 point : {glm::vec3(0, 1.5f, 0), glm::vec3(0, 4.5f, 0), glm::vec3(0, -1.5f, 0)}) {
        Tap(ScreenOf(point));
        EXPECT_EQ(Selected(), nullptr) << point.y;
    }
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(Vibrations(), 0u);
    EXPECT_EQ(Logged("belongs to no item"), 1u);

    // On the same line as "Far", but touched after 980 - 0.5 - 0.3 + 9.7 = 988.9 units, which is
    // within reach.
    SpawnItem("Near", "near", {0, 1.5f, 980.0f});
    Tap(ScreenOf(glm::vec3(0, 1.5f, 0)));
    EXPECT_EQ(Selected(), Item("Near"));
}

TEST_F(PickUpHandlerTest, TheTutorialPicksInTutorialStateAfterMovingTheItemToLayerZero) {
    GameManager::Instance()->ChangeStateWithoutEvent(State::Tutorial);
    TargetItem* lamp = Item("Lamp (1)");
    int layerWhenFound = -1;
    bool tutorialFlag = false;
    Marrowby::Service::GameProgressNotifyService::Instance()->ObservableOnItemFound().Subscribe(
        Matcher(), [&](const auto& p) {
            // Read inside the event, so the check proves that the child had already moved to layer
            // 0 when the find was announced.
            layerWhenFound = p.Item->gameObject().FindChild("Shade")->layer();
            tutorialFlag = p.IsTutorial;
        });
    Tap(ScreenOf(lamp));  // ordinary taps do nothing in Tutorial
    EXPECT_EQ(Selected(), nullptr);
    world().FindFirstObjectByType<Marrowby::Game::PickUpHandler>()->PickUpItemForTutorial(
        &lamp->transform());
    EXPECT_EQ(Selected(), lamp);
    EXPECT_EQ(lamp->gameObject().layer(), 0);
    EXPECT_EQ(layerWhenFound, 0);
    EXPECT_TRUE(tutorialFlag);
    EXPECT_EQ(Vibrations(), 1u);
}

}  // namespace
