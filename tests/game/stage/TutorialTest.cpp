#include <gtest/gtest.h>

#include "StageTestWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/data/SaveDataUtil.h"
#include "game/screens/TutorialFocusUIPresenter.h"
#include "game/stage/PickUpHandler.h"
#include "game/stage/TutorialHandler.h"
#include "game/stage/TutorialPresenter.h"

namespace {

using Json = nlohmann::ordered_json;
using Marrowby::Game::TutorialPresenter;
using Status = Marrowby::UI::TutorialUIPresenter::kStatus;
using StageTest::State;

// The sample test stage with the tap tutorial on the Cup pair (Cup (1) left, Cup (2) right), the
// real overlay template, a camera controller and a pane that hides Cup (2) until a test lifts it.
class TutorialTest : public StageTest::StageTestWorld {
  protected:
    // The checkpoints used below, such as 0.15 s, 0.25 s and 0.45 s, are whole numbers of 0.05 s
    // frames: 3, 5 and 9.
    TutorialTest() { dt = 0.05f; }

    Engine::Scene* Load() {
        return LoadEditedStage("TutorialStage", [](Json& scene) {
            scene["objects"].push_back(Json::parse(R"({"name": "Pane", "position": [1.5, 3, -2],
                "components": [{"type": "BoxCollider", "size": [1.5, 1.5, 0.1]}]})"));
            scene["objects"].push_back(Json::parse(R"({"name": "CameraSystem", "components": [
                {"type": "Marrowby.Game.CameraController",
                 "settings": {"asset": "scenes/test_stage/GameSettings"},
                 "stageRoot": {"ref": "TestStage"}, "maxCamSize": 8, "minCamSize": 4}]})"));
            // This raw string needs its own delimiter J: the text contains "Cup (1)" followed by a
            // quote, and that parenthesis and quote would end a plain raw string early.
            scene["objects"].push_back(Json::parse(R"J({"name": "Tutorial", "components": [
                {"type": "Marrowby.Game.TutorialHandler", "tutorialPresenter": {"ref": "Tutorial"},
                 "tapTutorialSampleItemTran1": {"ref": "TestStage/Cup (1)"},
                 "tapTutorialSampleItemTran2": {"ref": "TestStage/Cup (2)"}},
                {"type": "Marrowby.Game.TutorialPresenter",
                 "_PrefabUi": {"template": "templates/TutorialUI"}, "_uiContainer": {"ref": "HUD"},
                 "_pickUpHandler": {"ref": "StageSystem"}}]})J"));
        });
    }
    void SetUp() override {
        // A fatal assertion, because everything after it, in SetUp and in the tests, works on the
        // loaded stage.
        ASSERT_NE(Load(), nullptr);
        ListenToHub();
        TakeSounds();
        // The overlay exists only while the tutorial is running, hence the check. The subscription
        // belongs to this overlay, so a test that loads the stage again gets no entries from the
        // new one.
        if (Ui())
            Ui()->ObservableOnChangeStatus().Subscribe(
                Ui(), [this](const Status& s) { statuses.push_back(s); });
        // Whatever was delivered while subscribing is dropped, so the tests compare only changes
        // made after the setup.
        statuses.clear();
    }

    // Looked up on each call and not cached, because the presenter removes itself at the end and a
    // test may reload the stage.
    TutorialPresenter* Presenter() { return world().FindFirstObjectByType<TutorialPresenter>(); }
    Marrowby::UI::TutorialUIPresenter* Ui() { return Presenter() ? Presenter()->ui() : nullptr; }
    // Gives null when the overlay is gone as well as when the path does not exist.
    Engine::GameObject* Part(const std::string& path) {
        return Ui() ? Ui()->gameObject().FindChild(path) : nullptr;
    }
    // False covers three cases: hidden, not found and no overlay. A negative check alone therefore
    // does not prove that the overlay is still there.
    bool Shown(const std::string& path) { return Part(path) && Part(path)->activeSelf(); }
    Engine::GameObject* Pane() {
        // The search has to return the pane while it is inactive too, since tests switch it off
        // and then on again.
        for (Engine::GameObject* o : world().FindAllRoots())
            if (o->name() == "Pane") return o;
        return nullptr;
    }
    // The focus ring's item and where a finger presses it.
    Engine::Transform* RingTarget() {
        // There is no null check here or in Ring, so both may be called only while the overlay
        // exists.
        return Part("FocusRing")->GetComponent<Marrowby::UI::TutorialFocusUIPresenter>()->target();
    }
    glm::vec2 Ring() {
        return Part("FocusRing")->GetComponent<Engine::RectTransform>()->screenPosition();
    }
    void PressFocus() { Tap(Ring()); }
    // A finger down in the middle of the screen that moves a little each frame, `frames` times.
    void DragDown(int frames) {
        auto& input = Engine::Input::Of(world());
        finger = {540, 900};
        input.Inject(0, Engine::TouchPhase::Began, finger);
        // The offsets grow by one each time, so for two frames x goes 540, 543, 547. The new
        // position is stored in finger, which lets Lift release where the drag ended.
        for (int i = 0; i < frames; ++i)
            input.Inject(0, Engine::TouchPhase::Moved, finger += glm::vec2(3 + i, 0));
        // One frame for each injected event, the Began included. The finger is still down on
        // return, so a test can change the scene in the middle of a drag.
        Step(frames + 1);
    }
    void Lift() {
        // Uses the position left by DragDown, so it belongs after one.
        Engine::Input::Of(world()).Inject(0, Engine::TouchPhase::Ended, finger);
        Step();
    }
    // To Rotation, the hint showing, Cup (2) hidden behind the pane.
    void ToRotation() {
        PressFocus();
        // The hint comes up 0.5 s after the press, so 0.6 s is just past it.
        StepSeconds(0.6f);
    }
    void ToSample2() {
        ToRotation();
        // The pane must go before the finger lifts: the release moves on to Sample2 only if the
        // second cup is in view at that moment.
        Pane()->SetActive(false);
        DragDown(2);
        Lift();
    }
    bool Done() { return SaveDataUtil::IsTapTutorialDone(); }

    std::vector<Status> statuses;
    Status statusWhenFound = Status::None;
    glm::vec2 finger{0.0f};
};

TEST_F(TutorialTest, StartsInTutorialWithTheRingOnSample1AndTheBlockerUp) {
    ASSERT_NE(Ui(), nullptr);
    EXPECT_EQ(CurrentState(), State::Tutorial);
    EXPECT_EQ(Ui()->status(), Status::Sample1);
    EXPECT_TRUE(Shown("FocusRing"));
    EXPECT_EQ(RingTarget(), &Item("Cup (1)")->transform());
    // Both positions are in screen units, so the ring may be off the cup's projected centre by
    // less than one.
    EXPECT_TRUE(glm::distance(Ring(), ScreenOf(Item("Cup (1)"))) < 1.0f);
    EXPECT_TRUE(Shown("TouchBlocker"));
    EXPECT_FALSE(Shown("RotationHint"));
    TapItem("Key (1)");  // under the blocker, and no plain tap picks in Tutorial
    EXPECT_EQ(Matcher()->selectedItem(), nullptr);
}

TEST_F(TutorialTest, OnePressPicksSample1AndReachesRotationWithinTheWrite) {
    std::vector<std::string> found;
    Marrowby::Service::GameProgressNotifyService::Instance()->ObservableOnItemFound().Subscribe(
        Matcher(), [&](const auto& p) {
            found.push_back(p.Item->gameObject().name() + (p.IsTutorial ? " tutorial" : ""));
            // The status is read inside the notification, which shows at which step the pick
            // happened. Read after the press it would already be Rotation.
            statusWhenFound = Ui()->status();
        });
    PressFocus();
    // The presenter picked inside SelectedSample1 and moved on to Rotation within that write.
    EXPECT_EQ(found, std::vector<std::string>{"Cup (1) tutorial"});
    EXPECT_EQ(statusWhenFound, Status::SelectedSample1);
    // Both changes come from a single press, in this order, with no extra frames in between.
    EXPECT_EQ(statuses, (std::vector<Status>{Status::SelectedSample1, Status::Rotation}));
    EXPECT_EQ(Matcher()->selectedItem(), Item("Cup (1)"));
    EXPECT_EQ(Item("Cup (1)")->gameObject().layer(), 0);
    EXPECT_FALSE(Shown("FocusRing"));
    EXPECT_FALSE(Shown("TouchBlocker"));
    EXPECT_FALSE(Shown("RotationHint"));
    // Out-of-order events change nothing.
    Ui()->DidPickup();
    Ui()->Show();
    StepSeconds(0.4f);
    // The size is still 2, so neither the two calls above nor the wait added a status change.
    EXPECT_EQ(statuses.size(), 2u);
    StepSeconds(0.2f);  // 0.5 s after the press: ring on sample 2, still hidden; hint up
    EXPECT_EQ(RingTarget(), &Item("Cup (2)")->transform());
    EXPECT_FALSE(Shown("FocusRing"));
    EXPECT_TRUE(Shown("RotationHint"));
    EXPECT_FALSE(Done());
}

TEST_F(TutorialTest, TheSlotCancelIsIgnoredDuringTheTutorial) {
    PressFocus();
    Engine::GameObject* slot = nullptr;
    for (Engine::GameObject* root : world().FindAllRoots())
        if (root->name() == "HUD") slot = root->FindChild("Slot1");
    ASSERT_NE(slot, nullptr);
    // The tap lands 100 units above the slot's own position, where a cancel would otherwise drop
    // the selection.
    Tap(slot->GetComponent<Engine::RectTransform>()->screenPosition() + glm::vec2(0, 100));
    EXPECT_EQ(Matcher()->selectedItem(), Item("Cup (1)"));
    // Only the event of the pick itself is there. A cancel that got through would have added an
    // "unselected".
    EXPECT_EQ(TakeHubEvents(), std::vector<std::string>{"selecting"});
}

TEST_F(TutorialTest, TheFollowTracksSample2WhileTheFingerIsDownTheReleaseDecides) {
    ToRotation();
    DragDown(2);  // Cup (2) behind the pane
    EXPECT_FALSE(Shown("FocusRing"));
    EXPECT_TRUE(Shown("RotationHint"));
    Pane()->SetActive(false);
    // The finger is still down here, and a single frame is enough for the ring and the hint to
    // swap.
    Step();
    EXPECT_TRUE(Shown("FocusRing"));
    EXPECT_FALSE(Shown("RotationHint"));
    EXPECT_EQ(Ui()->status(), Status::Rotation);  // not before the release
    // The cup is hidden again before the finger lifts. Having been visible earlier in the drag
    // does not count, so the status stays at Rotation and the hint returns.
    Pane()->SetActive(true);
    Lift();
    EXPECT_EQ(Ui()->status(), Status::Rotation);
    EXPECT_TRUE(Shown("RotationHint"));

    Pane()->SetActive(false);
    DragDown(1);
    Lift();
    EXPECT_EQ(Ui()->status(), Status::Sample2);
    EXPECT_TRUE(Shown("FocusRing"));
    Pane()->SetActive(true);  // out of view again in Sample2: ring off, hint on, step kept
    Step();
    EXPECT_FALSE(Shown("FocusRing"));
    EXPECT_TRUE(Shown("RotationHint"));
    EXPECT_EQ(Ui()->status(), Status::Sample2);
}

TEST_F(TutorialTest, AStillTapWithSample2InViewAdvancesAndLeavesTheRingAsItWas) {
    ToRotation();
    Pane()->SetActive(false);
    // A tap without movement still ends in a release, and that is enough to advance. The ring is
    // shown by following a drag, so it stays hidden.
    Tap({540, 1700});
    EXPECT_EQ(Ui()->status(), Status::Sample2);
    Step(3);
    EXPECT_FALSE(Shown("FocusRing"));  // no turn yet, so no follow
}

TEST_F(TutorialTest, TheSecondPressRunsTheCourseOnTheClock) {
    ToSample2();
    // The statuses, events and sounds left over from reaching Sample2 are discarded, so the exact
    // lists below hold only what the second press causes.
    statuses.clear();
    TakeHubEvents();
    TakeSounds();
    PressFocus();  // t = 0 at the end of this frame
    EXPECT_EQ(statuses, std::vector<Status>{Status::SelectedSample2});
    EXPECT_TRUE(Shown("FocusRing"));
    EXPECT_EQ(CurrentState(), State::Matched);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"PickUp"});

    StepSeconds(0.15f);
    // At 0.15 s the selection has been released but the match is not yet announced; its sound and
    // events follow by 0.25 s.
    EXPECT_TRUE(TakeHubEvents() == std::vector<std::string>{"unselected"});
    StepSeconds(0.1f);  // 0.25 s
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Matched"});
    EXPECT_EQ(TakeHubEvents(),
              (std::vector<std::string>{"progress 33", "matched Cup (1)+Cup (2) 0/6"}));
    EXPECT_EQ(CurrentState(), State::Matched);
    StepSeconds(0.2f);  // 0.45 s: vanished, Play again
    EXPECT_FALSE(Item("Cup (2)")->gameObject().activeInHierarchy());
    EXPECT_EQ(CurrentState(), State::Play);
    // Play resumes before the tutorial counts as done. Between the two, the overlay is still
    // present and the flag is not saved.
    EXPECT_FALSE(Done());
    EXPECT_NE(Ui(), nullptr);
    StepSeconds(0.1f);  // 0.55 s: Finish, flag saved, overlay gone
    EXPECT_EQ(statuses.back(), Status::Finish);
    EXPECT_TRUE(Done());
    EXPECT_EQ(Ui(), nullptr);
    // The presenter outlives its overlay, so input that arrives in this gap must cope with an
    // overlay that is null.
    ASSERT_NE(Presenter(), nullptr);
    Tap({540, 900});    // a rotate end with the overlay gone touches nothing
    StepSeconds(0.7f);  // 1.35 s: the presenter removes itself
    EXPECT_EQ(Presenter(), nullptr);
    EXPECT_EQ(CurrentState(), State::Play);
}

TEST_F(TutorialTest, TheFinishDoesNotOverwriteANewerPairsMatched) {
    ToSample2();
    PressFocus();
    // Waiting 1.0 s puts the next pair inside the last stretch of the tutorial: the overlay is
    // gone, but the handler's finish at 1.3 s is still to come.
    StepSeconds(1.0f);
    TapItem("Key (1)");
    TapItem("Key (2)");  // at about 1.15 s; its pair completes at about 1.55 s
    ASSERT_EQ(CurrentState(), State::Matched);
    StepSeconds(0.2f);  // past 1.3 s: the handler's finish
    EXPECT_EQ(Presenter(), nullptr);
    // The finish falls while the new pair is still playing out, between 1.3 s and about 1.55 s.
    // Setting the state to Play regardless would cut the new pair's Matched short.
    EXPECT_EQ(CurrentState(), State::Matched);
    StepSeconds(0.3f);
    EXPECT_EQ(CurrentState(), State::Play);
}

// A quit after the sample pair was recorded but before the finish: the next start must not ask
// for the samples, which are found and hidden.
TEST_F(TutorialTest, AQuitAfterTheSamplePairButBeforeFinishCountsTheTutorialAsDone) {
    ToSample2();
    PressFocus();
    StepSeconds(0.3f);  // recorded, not finished
    ASSERT_FALSE(Done());
    UnloadStage(world().scenes().GetSceneByName("gen/TutorialStage"));
    GameManager::Instance()->ChangeStateWithoutEvent(State::Play);
    ASSERT_NE(Load(), nullptr);
    EXPECT_TRUE(Done());
    EXPECT_EQ(Ui(), nullptr);
    EXPECT_EQ(CurrentState(), State::Play);
    EXPECT_EQ(Holder()->GetCurTotalCount(), 2);
    EXPECT_FALSE(Item("Cup (1)")->gameObject().activeInHierarchy());
    EXPECT_FALSE(Item("Cup (2)")->gameObject().activeInHierarchy());
    TapItem("Key (1)");  // play goes on as after any finished tutorial
    EXPECT_EQ(Matcher()->selectedItem(), Item("Key (1)"));
}

// Quit before the pair was recorded: nothing is found, so the tutorial runs again from the start.
TEST_F(TutorialTest, AQuitBeforeTheSamplePairRunsTheTutorialAgain) {
    ToSample2();
    UnloadStage(world().scenes().GetSceneByName("gen/TutorialStage"));
    ASSERT_NE(Load(), nullptr);
    ASSERT_NE(Ui(), nullptr);
    EXPECT_FALSE(Done());
    EXPECT_EQ(CurrentState(), State::Tutorial);
    EXPECT_EQ(Holder()->GetCurTotalCount(), 0);
}

TEST_F(TutorialTest, ADoneTutorialLeavesThePresenterIdle) {
    // SetUp has already loaded the stage with the tutorial open, so the flag is set first and the
    // stage is then loaded again to see it.
    SaveDataUtil::SetIsTapTutorialDone(true);
    UnloadStage(world().scenes().GetSceneByName("gen/TutorialStage"));
    // The first load left the game in Tutorial. Starting again from Play shows that an idle
    // presenter does not change the state.
    GameManager::Instance()->ChangeStateWithoutEvent(State::Play);
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(CurrentState(), State::Play);
    ASSERT_NE(Presenter(), nullptr);
    EXPECT_EQ(Ui(), nullptr);
    TapItem("Cup (1)");
    EXPECT_EQ(Matcher()->selectedItem(), Item("Cup (1)"));
}

TEST_F(TutorialTest, VisibilityTable) {
    Engine::Camera* cam = Engine::Camera::Main(world());
    // An orthographic view reaches orthographicSize up and down from its centre, and that times
    // the aspect ratio to each side.
    const float halfHeight = cam->orthographicSize, halfWidth = halfHeight * cam->aspect();
    Pane()->SetActive(false);
    const float z = -5;  // between the camera and the shelf
    // The edges count as visible, while 0.01 beyond the right one does not. A direct child is
    // ignored as a blocker, but a grandchild blocks just like a foreign collider.
    struct Case {
        const char* name;
        glm::vec3 at;
        const char* blocker;  // "" none, "child", "grandchild", "other"
        bool visible;
    } cases[] = {
        {"in the open", {0, 0, z}, "", true},
        {"on the left edge", {-halfWidth, 0, z}, "", true},
        {"on the top edge", {0, halfHeight, z}, "", true},
        {"past the right edge", {halfWidth + 0.01f, 0, z}, "", false},
        {"behind the camera", {0, 0, -20}, "", false},
        {"behind its own child", {0, 0, z}, "child", true},
        {"behind a grandchild", {0, 0, z}, "grandchild", false},
        {"behind another collider", {0, 0, z}, "other", false},
    };
    for (const auto& c : cases) {
        Json probe{{"name", "Probe"},
                   {"position", {c.at.x, c.at.y, c.at.z}},
                   {"components", {{{"type", "SphereCollider"}, {"radius", 0.3}}}}};
        // As a child, this position is relative to the probe: one unit nearer the camera, and wide
        // enough to cover the probe's centre.
        const Json wall = {{"name", "Wall"},
                           {"position", {0, 0, -1}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {1, 1, 0.1}}}}}};
        if (std::string(c.blocker) == "child") probe["children"] = Json::array({wall});
        if (std::string(c.blocker) == "grandchild")
            probe["children"] = Json::array({{{"name", "Mid"}, {"children", Json::array({wall})}}});
        Engine::GameObject* target = Spawn(probe);
        Engine::GameObject* other = std::string(c.blocker) == "other" ? Spawn(wall) : nullptr;
        // Spawned as a root, the wall's position is a world position, so it is moved to the place
        // the child wall would have: one unit in front of the probe.
        if (other) other->transform().SetPosition(c.at + glm::vec3(0, 0, -1));
        EXPECT_EQ(TutorialPresenter::IsVisibleFrom(*cam, target->transform()), c.visible) << c.name;
        world().Destroy(target);
        if (other) world().Destroy(other);
        // A frame passes before the next case, so that colliders of this one do not stand in the
        // way of the next probe.
        Step();
    }
}

}  // namespace
