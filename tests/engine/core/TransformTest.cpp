/*
 * Checks how a transform's world pose follows from its local values and its parents, and how
 * changes to it are counted. The tests build short parent chains with Make, write local values or
 * re-parent, then read the world pose back and compare it with a vector that can be worked out by
 * hand. Other tests read version, subtreeVersion and the world's transformEpoch, which tell a real
 * change from a write that altered nothing. These counters are compared with earlier readings or
 * with each other, since their absolute values depend on what ran before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace {

struct TransformTest : TestSupport::TestWorld {};

// Each component may be off by up to 1e-4, because turns built from sines and cosines in float do
// not land exactly on whole numbers.
bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// Scale applies first, then rotation, then translation. The child's (0, 0, 1) doubles to (0, 0,
// 2), the quarter turn about y carries +z to +x giving (2, 0, 0), and the parent's position makes
// it (12, 0, 0). InverseTransformPoint has to undo the same steps in reverse order.
TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Engine::GameObject* parent = Make("parent");
    Engine::GameObject* child = Make("child");
    child->SetParent(parent, false);
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent->transform().SetLocalScale(glm::vec3(2));
    child->transform().SetLocalPosition({0, 0, 1});

    EXPECT_TRUE(Near(child->transform().position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child->transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child->transform().lossyScale(), glm::vec3(2)));
    EXPECT_TRUE(Near(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
    // With worldPositionStays the child keeps (1, 2, 3) and its own scale and facing. Without it
    // the same numbers are read as local values: doubled to (2, 4, 6), turned to (6, 4, -2), then
    // moved by 5 along x to (11, 4, -2).
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    struct Case {
        bool worldPositionStays;
        glm::vec3 position;
        glm::vec3 forward;
        glm::vec3 scale;
    } cases[] = {{true, {1, 2, 3}, {0, 0, 1}, glm::vec3(1)},
                 {false, {11, 4, -2}, {1, 0, 0}, glm::vec3(2)}};
    for (const auto& k : cases) {
        Engine::GameObject* parent = Make("parent");
        Engine::GameObject* child = Make("child");
        parent->transform().SetLocalPosition({5, 0, 0});
        parent->transform().SetLocalRotation(quarterTurn);
        parent->transform().SetLocalScale(glm::vec3(2));
        child->transform().SetLocalPosition({1, 2, 3});
        child->SetParent(parent, k.worldPositionStays);
        EXPECT_TRUE(Near(child->transform().position(), k.position)) << k.worldPositionStays;
        EXPECT_TRUE(Near(child->transform().forward(), k.forward)) << k.worldPositionStays;
        EXPECT_TRUE(Near(child->transform().lossyScale(), k.scale)) << k.worldPositionStays;
    }
}

// The world matrix is kept between reads: each kind of change read after a first read must show,
// wherever in the chain it happens.
TEST_F(TransformTest, AWorldPoseReadBeforeAChangeFollowsIt) {
    // The chain starts at 100 + 10 + 1 = 111 on x. Scaling the top by 2 stretches the offsets
    // below it but not its own position, so the leaf lands at 100 + 2 * (10 + 1) = 122. Hanging
    // mid under other gives 1000 + 10 + 1 = 1011, and a leaf without a parent is left with its
    // local 1.
    struct Case {
        const char* change;
        std::function<void(Engine::GameObject& top, Engine::GameObject& mid,
                           Engine::GameObject& leaf, Engine::GameObject& other)>
            apply;
        glm::vec3 position;
    } cases[] = {
        {"nothing", [](auto&, auto&, auto&, auto&) {}, {111, 0, 0}},
        {"leaf moved",
         [](auto&, auto&, auto& l, auto&) {
             l.transform().SetLocalPosition({2, 0, 0});
         },
         {112, 0, 0}},
        {"grandparent moved",
         [](auto& t, auto&, auto&, auto&) {
             t.transform().SetLocalPosition({300, 0, 0});
         },
         {311, 0, 0}},
        {"grandparent scaled",
         [](auto& t, auto&, auto&, auto&) { t.transform().SetLocalScale(glm::vec3(2)); },
         {122, 0, 0}},
        {"parent re-parented",
         [](auto&, auto& m, auto&, auto& o) { m.SetParent(&o, false); },
         {1011, 0, 0}},
        {"leaf made a root",
         [](auto&, auto&, auto& l, auto&) { l.SetParent(nullptr, false); },
         {1, 0, 0}},
    };
    for (const auto& k : cases) {
        // Each case gets a new chain, so a change made by one case cannot leak into the next.
        Engine::GameObject* top = Make("top");
        Engine::GameObject* mid = Make("mid");
        Engine::GameObject* leaf = Make("leaf");
        Engine::GameObject* other = Make("other");
        mid->SetParent(top, false);
        leaf->SetParent(mid, false);
        top->transform().SetLocalPosition({100, 0, 0});
        mid->transform().SetLocalPosition({10, 0, 0});
        leaf->transform().SetLocalPosition({1, 0, 0});
        other->transform().SetLocalPosition({1000, 0, 0});
        // This read makes the leaf work out its world matrix before the change. Without it the
        // later reads would be first reads and could not show a stale matrix.
        ASSERT_TRUE(Near(leaf->transform().position(), {111, 0, 0}));
        const glm::mat4 before = leaf->transform().LocalToWorld();
        k.apply(*top, *mid, *leaf, *other);
        EXPECT_TRUE(Near(glm::vec3(leaf->transform().LocalToWorld()[3]), k.position)) << k.change;
        EXPECT_TRUE(Near(leaf->transform().TransformPoint({0, 0, 0}), k.position)) << k.change;
        // With nothing changed the second read must equal the first exactly, so the matrices are
        // compared without a tolerance.
        if (std::string(k.change) == "nothing") {
            EXPECT_EQ(leaf->transform().LocalToWorld(), before);
        }
    }
}

// Which changes count: each one must move the root's subtree version, and the changed object's own
// version; writing the value already there is no change.
TEST_F(TransformTest, ChangesAreCountedUpToTheRoot) {
    Engine::GameObject* root = Make("root");
    Engine::GameObject* mid = Make("mid");
    Engine::GameObject* leaf = Make("leaf");
    Engine::GameObject* other = Make("other");
    mid->SetParent(root, false);
    leaf->SetParent(mid, false);
    leaf->transform().SetLocalPosition({1, 0, 0});
    // The cases run in order on the same leaf and lean on each other: "same position" repeats the
    // value written just before it, "same layer" repeats layer 5, and "activated" undoes
    // "deactivated". Reordering them would change which ones count.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool counts;
    } cases[] = {
        {"position",
         [&] {
             leaf->transform().SetLocalPosition({2, 0, 0});
         },
         true},
        {"same position",
         [&] {
             leaf->transform().SetLocalPosition({2, 0, 0});
         },
         false},
        {"rotation", [&] { leaf->transform().SetRotation(glm::quat(0, 0, 1, 0)); }, true},
        {"scale", [&] { leaf->transform().SetLocalScale(glm::vec3(3)); }, true},
        {"world position",
         [&] {
             leaf->transform().SetPosition({7, 7, 7});
         },
         true},
        {"layer", [&] { leaf->SetLayer(5); }, true},
        {"same layer", [&] { leaf->SetLayer(5); }, false},
        {"deactivated", [&] { leaf->SetActive(false); }, true},
        {"activated", [&] { leaf->SetActive(true); }, true},
        {"re-parented in place", [&] { leaf->SetParent(root, false); }, true},
    };
    for (const Case& k : cases) {
        // Both counters are read just before the change, so each case is judged only by its own
        // effect.
        const uint64_t before = world().transformEpoch();
        const uint64_t rootBefore = root->transform().subtreeVersion();
        k.change();
        EXPECT_EQ(world().transformEpoch() > before, k.counts) << k.what;
        EXPECT_EQ(root->transform().subtreeVersion() > rootBefore, k.counts) << k.what;
        if (k.counts) {
            // A counted change stamps the leaf with the newest epoch, so its version equals the
            // world's count and is not merely larger than before.
            EXPECT_EQ(leaf->transform().version(), world().transformEpoch()) << k.what;
        }
    }
    // Leaving a parent counts for the parent left as well as for the new one.
    const uint64_t midBefore = mid->transform().subtreeVersion();
    // Versions travel from a changed object up to its ancestors, not down, although mid's world
    // pose does move with the root.
    root->transform().SetLocalPosition({0, 1, 0});
    EXPECT_EQ(mid->transform().subtreeVersion(), midBefore);  // a parent's write stays above
    // The last case left the leaf under the root, so it goes back under mid before it can leave
    // mid for other.
    leaf->SetParent(mid, false);
    leaf->SetParent(other, false);
    EXPECT_GT(mid->transform().subtreeVersion(), midBefore);
    EXPECT_EQ(other->transform().subtreeVersion(), world().transformEpoch());
}

}  // namespace

namespace {

// The parent is tilted a quarter turn about x, so the object's own up differs from both the
// world's y and its parent's y. Turning about either of those would move the up vector.
TEST_F(TransformTest, RotateTurnsAboutTheObjectsOwnAxisWhateverItsParents) {
    Engine::GameObject* tilted = Make("tilted");
    Engine::GameObject* root = Make("root");
    root->SetParent(tilted, false);
    tilted->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    root->transform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    const glm::vec3 up = root->transform().up();

    root->transform().Rotate({0, 1, 0}, 90.0f);
    EXPECT_TRUE(Near(root->transform().up(), up));  // the own up axis stays put
    // 90 + 270 degrees is a full turn, so the object faces as it did at the start. Directions are
    // compared because a quaternion and its negative describe the same rotation.
    root->transform().Rotate({0, 1, 0}, 270.0f);
    EXPECT_TRUE(Near(root->transform().forward(),
                     tilted->transform().rotation() *
                         glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)) *
                         glm::vec3(0, 0, 1)));
}

TEST_F(TransformTest, RotateByNothingIsNoChange) {
    Engine::GameObject* o = Make("o");
    // A zero angle and an axis without a direction both leave the version alone, so readers that
    // watch it do no needless work.
    for (auto [axis, degrees] :
         {std::pair{glm::vec3(0, 1, 0), 0.0f}, std::pair{glm::vec3(0), 45.0f}}) {
        const uint64_t before = o->transform().version();
        o->transform().Rotate(axis, degrees);
        EXPECT_EQ(o->transform().version(), before);
    }
    o->transform().Rotate({0, 2, 0}, -90.0f);  // the axis need not be a unit vector
    EXPECT_TRUE(Near(o->transform().forward(), {-1, 0, 0}));
}

// The world matrix and the casts take the rotation for one: a scaled quaternion would scale.
TEST_F(TransformTest, ARotationIsKeptAtUnitLengthAndNoRotationIsIgnored) {
    Engine::GameObject* o = Make("o");
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Three times a unit quaternion has length 3 but describes the same quarter turn, so it is
    // brought back to unit length and +z still maps to +x.
    o->transform().SetLocalRotation(quarter * 3.0f);
    EXPECT_NEAR(glm::length(o->transform().localRotation()), 1.0f, 1e-6f);
    EXPECT_TRUE(Near(o->transform().TransformPoint({0, 0, 1}), {1, 0, 0}));
    o->transform().SetLocalRotation(quarter);
    EXPECT_EQ(o->transform().localRotation(), quarter);  // a unit one is kept bit for bit
    const uint64_t before = o->transform().version();
    // Neither a zero quaternion nor one holding NaN can be scaled to unit length. The previous
    // rotation stays, and the version shows no change.
    for (const glm::quat& none : {glm::quat(0, 0, 0, 0), glm::quat(NAN, 0, 0, 0)}) {
        o->transform().SetLocalRotation(none);
        EXPECT_EQ(o->transform().localRotation(), quarter);
        EXPECT_EQ(o->transform().version(), before);
    }
}

}  // namespace
