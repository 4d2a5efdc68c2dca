/*
 * Applies stored poses (position, angles and scale) to an object by index, either at once or
 * through tweens. Poses and options are bound from JSON as a scene would supply them, and the
 * tests then step the world to move the tweens along. The two families treat a bad index
 * differently: tweened calls skip the motion and run their callback immediately without logging,
 * while immediate changes, getters and the setter refuse with a log line. Each tween keeps the
 * ease that was set when it started.
 */
#include <nlohmann/json.hpp>

#include "engine/core/EulerAngles.h"
#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/Tween.h"
#include "game/foundation/MultipleTransform.h"
#include "support/TestWorld.h"

namespace {

using Engine::Json;
using VantorLib::MultipleTransform;

// Two poses: a move to (10, 0, 0) turned (10, 20, 30) at scale 2, and one back at the origin.
const Json kPoses = Json::parse(R"([
    {"LocalPosition": [10, 0, 0], "LocalEulerAngles": [10, 20, 30], "LocalScales": [2, 2, 2]},
    {"LocalPosition": [0, 0, 0], "LocalEulerAngles": [0, 0, 0], "LocalScales": [1, 1, 1]}])");

class MultipleTransformTest : public TestSupport::TestWorld {
  protected:
    // An object with the component bound from `fields`.
    MultipleTransform* Spawn(Json fields = {{"_mListTransformData", kPoses}}) {
        Json component = {{"type", "VantorLib.MultipleTransform"}};
        // The merge works on top-level keys and the default argument is replaced as a whole, so a
        // test that passes its own fields must include the pose list again if it needs one.
        component.update(fields);
        Engine::Template t{"test", {{"name", "Posed"}, {"components", Json::array({component})}}};
        return Engine::Instantiate(world(), t)->GetComponent<MultipleTransform>();
    }
    static glm::vec3 Angles(MultipleTransform* m) {
        return Engine::LocalEulerAngles(m->transform());
    }
};

// Compares each axis within a tolerance, because tweened values and angles are floats that pick up
// rounding.
void ExpectVec(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(MultipleTransformTest, ATweenPastTheListCallsBackAtOnceAndLeavesTheObject) {
    // The list holds two poses, so 2 is one past the end; the others lie further out on both
    // sides.
    for (int n : {2, 3, -1, -100}) {
        SCOPED_TRACE(n);
        MultipleTransform* m = Spawn();
        // This position matches neither pose, so any movement would show.
        m->transform().SetLocalPosition({1, 1, 1});
        int called = 0;
        m->Move(n, 1.0f, [&] { ++called; });
        m->All(n, 1.0f, [&] { ++called; });
        // Checked before any step: both callbacks have run inside the calls themselves. A caller
        // that chains poses from the callback must expect that.
        EXPECT_EQ(called, 2);
        m->Rotation(n, 1.0f);  // no callback: nothing at all
        StepSeconds(1.5f);
        EXPECT_EQ(called, 2);
        EXPECT_EQ(m->transform().localPosition(), glm::vec3(1, 1, 1));
        EXPECT_EQ(world().tweens().activeCount(), 0u);
        EXPECT_EQ(Logged("refused"), 0u) << "one past the end is within the contract";
    }
}

TEST_F(MultipleTransformTest, AllMovesTurnsAndScalesTogetherThenCallsBackOnce) {
    MultipleTransform* m = Spawn();
    // Linear makes half the time half the way: position 0 to 10 gives 5, and scale 1 to 2 gives
    // 1.5.
    m->SetEase(Engine::Ease::Linear);
    int called = 0;
    m->All(0, 1.0f, [&] { ++called; });
    StepSeconds(0.5f);
    ExpectVec(m->transform().localPosition(), {5, 0, 0});
    ExpectVec(m->transform().localScale(), {1.5f, 1.5f, 1.5f});
    EXPECT_GT(Angles(m).z, 1.0f);
    EXPECT_EQ(called, 0);
    StepSeconds(0.5f);
    // Three properties were tweened but the callback runs once, when the whole pose has been
    // reached.
    EXPECT_EQ(called, 1);
    ExpectVec(m->transform().localPosition(), {10, 0, 0});
    ExpectVec(Angles(m), {10, 20, 30});
    ExpectVec(m->transform().localScale(), {2, 2, 2});
    StepSeconds(1.0f);
    EXPECT_EQ(called, 1);
}

TEST_F(MultipleTransformTest, KeptAxesTakeTheObjectsCurrentAngle) {
    // Marking y as ignored makes the pose's y of 20 give way to the angle the object has when
    // asked, here 2.
    MultipleTransform* m = Spawn({{"_mListTransformData", kPoses}, {"IgnoreAngle", {{"y", true}}}});
    Engine::SetLocalEulerAngles(m->transform(), {1, 2, 3});
    ExpectVec(m->GetLocalAngles(0), {10, 2, 30});
    m->RotationImmediately(0);
    ExpectVec(Angles(m), {10, 2, 30});

    // The angles are put back so that the tweened turn starts from the same place as the immediate
    // one and must end at the same result.
    Engine::SetLocalEulerAngles(m->transform(), {1, 2, 3});
    m->Rotation(0, 0.5f);
    StepSeconds(0.5f);
    ExpectVec(Angles(m), {10, 2, 30});
}

TEST_F(MultipleTransformTest, RotationTakesTheShortestWay) {
    Json poses = Json::parse(R"([{"LocalEulerAngles": [0, 10, 0]}])");
    MultipleTransform* m =
        Spawn({{"_mListTransformData", poses}, {"_mEase", "Linear"}, {"_mAlreadySetEase", true}});
    // From 350 to 10 the short way is 20 degrees up through 0, and half of it is 0. The long way
    // back is 340 degrees and would be at 180 by then.
    Engine::SetLocalEulerAngles(m->transform(), {0, 350, 0});
    m->Rotation(0, 1.0f);
    StepSeconds(0.5f);
    float y = Angles(m).y;
    // Folds the angle around 0, so that 359.995 counts as 0.005 away and not as almost a full
    // turn.
    EXPECT_LT(std::min(y, 360.0f - y), 1e-2f) << "through 0, not through 180: " << y;
}

TEST_F(MultipleTransformTest, AnEaseChosenBeforeCreationSurvivesIt) {
    world().tweens().defaultEase = Engine::Ease::InQuad;
    Engine::GameObject* holder = Make("Holder");
    // An inactive holder puts off the component's creation handler, so the ease is set before that
    // handler runs and must not be overwritten by the default.
    holder->SetActive(false);
    auto* before = holder->AddComponent<MultipleTransform>();
    before->SetEase(Engine::Ease::OutCubic);
    holder->SetActive(true);
    EXPECT_EQ(before->ease(), Engine::Ease::OutCubic);

    MultipleTransform* after = Spawn();
    EXPECT_EQ(after->ease(), Engine::Ease::InQuad) << "the library's default, taken at creation";
    after->Move(0, 1.0f);
    // The move already under way keeps in-quad: 0.5 squared times 10 is 2.5, where linear would
    // give 5. The scale started afterwards is linear, from 1 to 1.5.
    after->SetEase(Engine::Ease::Linear);  // later tweens only
    after->Scale(0, 1.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(after->transform().localPosition().x, 2.5f, 1e-3f);  // in-quad at one half
    EXPECT_NEAR(after->transform().localScale().x, 1.5f, 1e-3f) << "the two ran side by side";
}

TEST_F(MultipleTransformTest, ImmediateChangesSetThePoseAtOnce) {
    MultipleTransform* m = Spawn();
    m->AllImmediately(0);
    ExpectVec(m->transform().localPosition(), {10, 0, 0});
    ExpectVec(Angles(m), {10, 20, 30});
    ExpectVec(m->transform().localScale(), {2, 2, 2});
    // Moving to pose 1 leaves the scale of pose 0 in place, since each call touches its own
    // property only.
    m->MoveImmediately(1);
    ExpectVec(m->transform().localPosition(), {0, 0, 0});
    ExpectVec(m->transform().localScale(), {2, 2, 2});
    m->ScaleImmediately(1);
    ExpectVec(m->transform().localScale(), {1, 1, 1});
}

TEST_F(MultipleTransformTest, IndexOutsideTheListIsRefusedWithOneLineEach) {
    MultipleTransform* m = Spawn();
    m->transform().SetLocalPosition({1, 1, 1});
    Engine::GameObject* other = Make("Other");
    // The nearest bad index on either side of the valid 0 and 1.
    for (int n : {-1, 2}) {
        // Clears the log so that each index is counted from zero.
        world().log().Clear();
        m->MoveImmediately(n);
        m->RotationImmediately(n);
        m->ScaleImmediately(n);
        m->AllImmediately(n);
        EXPECT_EQ(m->GetLocalPosition(n), glm::vec3(0.0f));
        EXPECT_EQ(m->GetLocalScale(n), glm::vec3(0.0f));
        EXPECT_EQ(m->GetLocalAngles(n), glm::vec3(0.0f));
        m->SetTransform(n, other->transform());
        // Eight calls, eight lines: the call for the whole pose checks the index once and does not
        // report each of its three parts. Refused getters answer with zero vectors, which a caller
        // can't tell from a real pose at the origin.
        EXPECT_EQ(Logged("refused pose " + std::to_string(n) + " of 2"), 8u);
        EXPECT_EQ(m->transform().localPosition(), glm::vec3(1, 1, 1));
        EXPECT_EQ(m->Count(), 2);
    }
}

TEST_F(MultipleTransformTest, SetTransformStoresAnotherObjectsPose) {
    MultipleTransform* m = Spawn();
    Engine::GameObject* other = Make("Other");
    other->transform().SetLocalPosition({4, 5, 6});
    Engine::SetLocalEulerAngles(other->transform(), {0, 90, 0});
    other->transform().SetLocalScale({3, 3, 3});
    // Pose 1 starts at the origin, unturned and at scale 1, so the values read back can only come
    // from the other object.
    m->SetTransform(1, other->transform());
    ExpectVec(m->GetLocalPosition(1), {4, 5, 6});
    ExpectVec(m->GetLocalAngles(1), {0, 90, 0});
    ExpectVec(m->GetLocalScale(1), {3, 3, 3});
}

TEST_F(MultipleTransformTest, WithoutAListThereAreNoPoses) {
    MultipleTransform* m = Spawn(Json::object());
    EXPECT_EQ(m->Count(), 0);
    int called = 0;
    // With no poses, index 0 is already one past the end, so the callback runs at once.
    m->Scale(0, 1.0f, [&] { ++called; });
    EXPECT_EQ(called, 1);
}

TEST_F(MultipleTransformTest, ADestroyedObjectsTweenNeverCallsBack) {
    MultipleTransform* m = Spawn();
    int called = 0;
    m->Move(0, 1.0f, [&] { ++called; });
    // One step lets the tween get under way before its object goes. The two seconds afterwards
    // outlast its one-second length, so a surviving tween would have called back.
    Step();
    world().Destroy(&m->gameObject());
    StepSeconds(2.0f);
    EXPECT_EQ(called, 0);
}

TEST_F(MultipleTransformTest, BadPoseDataIsAContentError) {
    // In turn: a number where a list is needed, a position with two components, a number where a
    // boolean is needed, and an unknown ease name.
    for (const char* bad : {R"({"_mListTransformData": 3})",
                            R"({"_mListTransformData": [{"LocalPosition": [1, 2]}]})",
                            R"({"IgnoreAngle": {"y": 1}})", R"({"_mEase": "Wobbly"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Spawn(Json::parse(bad)), Engine::ContentError);
    }
}

}  // namespace
