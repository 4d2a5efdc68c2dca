/*
 * Drives touch input by injecting changes and checking what a component sees in its Update. The
 * probe turns the touches of a frame into one string, so a test compares a list of strings, one
 * for each step it ran. A second fixture places image widgets and asks whether a finger lies over
 * one of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using Engine::Input;
using Engine::TouchPhase;

// Writes the touches it sees in each update as "finger:phase@x,y+dx,dy".
class TouchProbe : public Engine::Component {
  public:
    TouchProbe() { SetUpdates(Engine::Updates::Update); }
    std::vector<std::string> frames;
    std::function<void()> onUpdate;

  protected:
    void Update() override {
        Input& in = Input::Of(world());
        std::string line;
        for (int i = 0; i < in.touchCount(); ++i) {
            Engine::Touch t = in.GetTouch(i);
            // Indexed by the numeric value of the phase, so the names must stay in the order of
            // the TouchPhase enumerators.
            static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            // The space goes only between touches, so a frame without touches is recorded as an
            // empty string.
            if (!line.empty()) line += " ";
            line += std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)] + "@" +
                    Num(t.position.x) + "," + Num(t.position.y) + "+" + Num(t.deltaPosition.x) +
                    "," + Num(t.deltaPosition.y);
        }
        frames.push_back(line);
        // Runs after the line is stored, so what the hook injects cannot change this frame's
        // entry.
        if (onUpdate) onUpdate();
    }

  private:
    // Cuts off the fraction, 2.9 gives "2", so the tests use whole coordinates.
    static std::string Num(float v) { return std::to_string(static_cast<int>(v)); }
};

struct InputTest : TestSupport::TestWorld {
    Input& input() { return Input::Of(world()); }
    // Member initialisers run before the constructor body, so the probe exists when the first Step
    // starts it.
    TouchProbe* probe = Make("probe")->AddComponent<TouchProbe>();
    InputTest() { Step(); }  // the probe starts
    std::vector<std::string> Run(int frames) {
        // Drops the lines of earlier steps, so the result has one entry for each step asked for
        // here.
        probe->frames.clear();
        Step(frames);
        return probe->frames;
    }
};

TEST_F(InputTest, QueuedChangesShowOnePerFrameDuringThatFramesUpdates) {
    input().Inject(0, TouchPhase::Began, {100, 200});
    input().Inject(0, TouchPhase::Moved, {130, 180});
    input().Inject(0, TouchPhase::Ended, {130, 180});
    // Three queued changes of one finger take three frames. The move's delta is 130-100=30 and
    // 180-200=-20, and the fourth frame is empty because an ended finger is gone after its Ended
    // frame.
    EXPECT_EQ(Run(4), (std::vector<std::string>{"0:Began@100,200+0,0", "0:Moved@130,180+30,-20",
                                                "0:Ended@130,180+0,0", ""}));
}

TEST_F(InputTest, AHeldFingerRestsAsStationaryAndFingersKeepTheirOrder) {
    input().Inject(3, TouchPhase::Began, {10, 10});
    Step();
    input().Inject(1, TouchPhase::Began, {50, 50});
    // Finger 3 went down first and stays in front of finger 1: the order is that of arrival, not
    // of the ids.
    EXPECT_EQ(Run(2), (std::vector<std::string>{"3:Stationary@10,10+0,0 1:Began@50,50+0,0",
                                                "3:Stationary@10,10+0,0 1:Stationary@50,50+0,0"}));
    // The cancel also carries a move, 12-10=2, and shows for one frame before the finger goes.
    input().Inject(3, TouchPhase::Canceled, {12, 10});
    EXPECT_EQ(Run(2), (std::vector<std::string>{"3:Canceled@12,10+2,0 1:Stationary@50,50+0,0",
                                                "1:Stationary@50,50+0,0"}));
    EXPECT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).fingerId, 1);
    // An index past the last touch gives a touch with finger id -1.
    EXPECT_EQ(input().GetTouch(5).fingerId, -1);
}

TEST_F(InputTest, ChangesGivenDuringAFrameShowInTheNextOne) {
    bool once = false;
    probe->onUpdate = [&] {
        if (!once) input().Inject(0, TouchPhase::Began, {1, 1});
        once = true;
    };
    EXPECT_EQ(Run(2), (std::vector<std::string>{"", "0:Began@1,1+0,0"}));
}

TEST_F(InputTest, ChangesThatDoNotFitTheFingerAreLoggedAndDropped) {
    input().Inject(0, TouchPhase::Moved, {5, 5});
    input().Inject(1, TouchPhase::Began, {5, 5});
    input().Inject(1, TouchPhase::Began, {6, 6});
    input().Inject(1, TouchPhase::Ended, {7, 7});
    // The dropped second Began takes up no frame and does not move the finger: the Ended delta is
    // 7-5=2, measured from the accepted position and not from 6.
    EXPECT_EQ(Run(3), (std::vector<std::string>{"1:Began@5,5+0,0", "1:Ended@7,7+2,2", ""}));
    EXPECT_EQ(Logged("for finger 0 that is not down"), 1u);
    EXPECT_EQ(Logged("for finger 1 that is already down"), 1u);
}

struct PointerOverTest : TestSupport::TestWorld {
    Engine::Image* Widget(const std::string& name, glm::vec2 center, glm::vec2 size) {
        Engine::GameObject* o = Make(name);
        auto* rt = o->AddComponent<Engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(center);
        return o->AddComponent<Engine::Image>();
    }
    bool OverAt(glm::vec2 p) {
        Input& in = Input::Of(world());
        in.Inject(7, TouchPhase::Began, p);
        // Asked before any Step, so the answer has to take account of the Began that is still
        // queued.
        bool over = in.IsPointerOverGameObject(7);
        in.Inject(7, TouchPhase::Ended, p);
        // One step for each of the two queued changes, so finger 7 is up again when the next call
        // puts it down.
        Step(2);
        return over;
    }
};

TEST_F(PointerOverTest, TrueOnlyInsideAnActiveRaycastTargetWidget) {
    Engine::Image* image = Widget("button", {200, 300}, {100, 50});
    EXPECT_TRUE(OverAt({200, 300}));
    // The widget reaches from 200-50=150 and 300-25=275, so this point is exactly on its edge and
    // 149 is just outside.
    EXPECT_TRUE(OverAt({150, 275}));  // the corner counts
    EXPECT_FALSE(OverAt({149, 300}));
    // Each condition is switched off alone and restored before the next, so a false answer has a
    // single cause.
    image->raycastTarget = false;
    EXPECT_FALSE(OverAt({200, 300}));
    image->raycastTarget = true;
    image->SetEnabled(false);
    EXPECT_FALSE(OverAt({200, 300}));
    image->SetEnabled(true);
    image->gameObject().SetActive(false);
    EXPECT_FALSE(OverAt({200, 300}));
    image->gameObject().SetActive(true);
    EXPECT_TRUE(OverAt({200, 300}));
}

TEST_F(PointerOverTest, AGraphicWithoutAScreenRectCatchesNothing) {
    Make("loose")->AddComponent<Engine::Image>();
    EXPECT_FALSE(OverAt({540, 960}));
}

TEST_F(PointerOverTest, UnknownFingerIsNotOver) {
    // The panel spans 0 to 1080 by 0 to 1920, so only the missing finger can make the answer
    // false.
    Widget("panel", {540, 960}, {1080, 1920});
    EXPECT_FALSE(Input::Of(world()).IsPointerOverGameObject(0));
}

}  // namespace
