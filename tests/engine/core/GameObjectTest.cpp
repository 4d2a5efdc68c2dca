/*
 * Exercises object activation, parent links and component lookups on a small hierarchy in a test
 * world. Recorder components write each lifecycle call as a "tag:Call" line into one shared list,
 * and the tests compare that list with the expected order. Taking the list also empties it, so
 * each comparison covers just the calls since the last one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

using TestSupport::Recorder;
using Lines = std::vector<std::string>;

struct GameObjectTest : TestSupport::TestWorld {};

TEST_F(GameObjectTest, ActivationRunsEnableHandlersDownTheHierarchyOnly) {
    Recorder* p = MakeRecorder("p");
    Recorder* c = MakeRecorder("c");
    Recorder* off = MakeRecorder("off");  // own flag off: a parent switch must not wake it
    c->gameObject().SetParent(&p->gameObject());
    off->gameObject().SetParent(&p->gameObject());
    off->gameObject().SetActive(false);
    // Drops the lines from creation and set-up, so that the next comparison holds only what the
    // parent's switch causes.
    Recorder::Take();

    p->gameObject().SetActive(false);
    EXPECT_EQ(Recorder::Take(), (Lines{"p:OnDisable", "c:OnDisable"}));
    EXPECT_FALSE(c->gameObject().activeInHierarchy());
    EXPECT_TRUE(c->gameObject().activeSelf());
    // A frame passes with the parent off, and neither it nor its children may be updated.
    Step();
    EXPECT_TRUE(Recorder::Calls().empty());

    p->gameObject().SetActive(true);
    EXPECT_EQ(Recorder::Take(), (Lines{"p:OnEnable", "c:OnEnable"}));
    EXPECT_FALSE(off->gameObject().activeInHierarchy());
}

TEST_F(GameObjectTest, DisabledComponentStartsWhenFirstEnabled) {
    Recorder* a = MakeRecorder("a");
    a->SetEnabled(false);
    Step(2);
    // Awake and OnEnable ran when the component was added, before it could be switched off. Two
    // frames then pass without a Start.
    EXPECT_EQ(Recorder::Take(), (Lines{"a:Awake", "a:OnEnable", "a:OnDisable"}));
    a->SetEnabled(true);
    Step();
    EXPECT_EQ(Recorder::Take(), (Lines{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(GameObjectTest, PathsFindChildrenAndReparentingRefusesCycles) {
    Engine::GameObject* root = Make("Canvas");
    Engine::GameObject* panel = Make("Panel");
    Engine::GameObject* fade = Make("Fade");
    panel->SetParent(root);
    fade->SetParent(panel);
    EXPECT_EQ(fade->Path(), "Canvas/Panel/Fade");
    EXPECT_EQ(root->FindChild("Panel/Fade"), fade);
    EXPECT_EQ(root->FindChild("Panel/None"), nullptr);
    // The path is matched from the direct children down, so a grandchild's bare name finds
    // nothing.
    EXPECT_EQ(root->FindChild("Fade"), nullptr);

    root->SetParent(fade);  // would make a loop
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(fade->Path(), "Canvas/Panel/Fade");
}

TEST_F(GameObjectTest, ComponentLookupsSkipInactiveObjectsUnlessAsked) {
    Engine::GameObject* root = Make("root");
    Recorder* child = Make("child")->AddComponent<Recorder>("c");
    child->gameObject().SetParent(root);
    child->gameObject().SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), child);
    // The upward search begins at the object itself and finds the component although its object is
    // inactive.
    EXPECT_EQ(child->gameObject().GetComponentInParent<Recorder>(), child);
}

}  // namespace
