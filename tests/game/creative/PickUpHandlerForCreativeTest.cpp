// The movie build's touch-down pick-up, on the sample test stage with it in place of the ordinary
// one.
#include "../stage/StageTestWorld.h"
#include "engine/core/EulerAngles.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/haptics/Haptics.h"
#include "game/creative/PickUpHandlerForCreative.h"
#include "game/foundation/TransformExtension.h"

namespace {

using Json = nlohmann::ordered_json;
using Marrowby::ForCreative::PickUpHandlerForCreative;

// Drives the touch-down pick-up with injected touches on a rewritten copy of the sample stage.
// LoadWith edits the scene's JSON, loads it and keeps the handler, so every test calls it before
// touching anything. Down and Up each inject one touch phase and step the world, and the tests
// then read the hub events, item layers, pivots, circle icons and star effects that follow. The
// wrong-place count goes on adding up over a test unless the test clears it.
class PickUpHandlerForCreativeTest : public StageTest::StageTestWorld {
  protected:
    // The test stage with this pick-up set up by `fields` instead of the ordinary one, and the
    // cross marker (layer 5) under an "Icons" object.
    void LoadWith(Json fields = Json::object()) {
        Json scene = Json::parse(*world().resources().LoadText("scenes/test_stage/PairStage.json"));
        Json objects = Json::array();
        for (Json& o : scene["objects"]) {
            // The marker becomes a child of a new "Icons" object, because the pick-up's reference
            // below is the path "Icons/CrossIcon". The `continue` keeps the unwrapped marker from
            // being added a second time at the end of the loop.
            if (o["name"] == "CrossIcon") {
                o["layer"] = 5;
                objects.push_back({{"name", "Icons"}, {"children", Json::array({o})}});
                continue;
            }
            if (o["name"] == "StageSystem") {
                Json components = Json::array();
                // All components but the ordinary pick-up are kept in their order. With both
                // pick-ups present, one touch would be handled twice.
                for (Json& c : o["components"])
                    if (c["type"] != "Marrowby.Game.PickUpHandler") components.push_back(c);
                Json pick = {{"type", "Marrowby.ForCreative.PickUpHandlerForCreative"},
                             {"settings", {{"asset", "scenes/test_stage/GameSettings"}}},
                             {"stageDataHolder", {{"ref", "StageSystem"}}},
                             {"tapMaxTime", 0.3},
                             {"tapMaxDeltaMagnitude", 25},
                             {"crossIconTran", {{"ref", "Icons/CrossIcon"}}},
                             {"_PrefabCircleIconObj", {{"template", "templates/CircleIcon"}}}};
                // Keys in `fields` replace the defaults above and new keys are added. The merge is
                // shallow, so a nested object given by a test replaces the default one whole.
                pick.update(fields);
                components.push_back(pick);
                o["components"] = components;
            }
            objects.push_back(o);
        }
        scene["objects"] = objects;
        // The name is fixed, so a second LoadWith in the same test overwrites the file. The tests
        // that load in a loop unload the scene at the end of each pass for that reason.
        resources.Write("scenes/CreativePick.json", scene.dump());
        ASSERT_NE(LoadStage("CreativePick"), nullptr);
        ListenToHub();
        handler = world().FindFirstObjectByType<PickUpHandlerForCreative>();
        handler->OnClickWrongPlace().Subscribe(handler,
                                               [this](const Engine::Unit&) { ++wrongPlace; });
    }
    // A finger goes down on `screen` and stays.
    void Down(glm::vec2 screen, int finger = 0) {
        // Only the Began phase is sent, so the finger counts as held over any further steps until
        // Up is called with the same finger number.
        Engine::Input::Of(world()).Inject(finger, Engine::TouchPhase::Began, screen);
        Step();
    }
    void Up(glm::vec2 screen, int finger = 0) {
        Engine::Input::Of(world()).Inject(finger, Engine::TouchPhase::Ended, screen);
        Step();
    }
    glm::vec2 CentreOf(const std::string& item) {
        // Aims at the item's calculated centre, which need not be where its transform's origin is.
        return ScreenOf(TransformExtension::CalculateCenter(Item(item)->transform()));
    }
    std::vector<Engine::GameObject*> Named(const std::string& name) {
        std::vector<Engine::GameObject*> out;
        // A star resting in the pool is not found by this search although its object still exists.
        // The pool test relies on that and counts root objects when it wants the pooled ones too.
        for (Engine::ParticleSystem* p : world().FindObjectsByType<Engine::ParticleSystem>())
            if (p->gameObject().name() == name) out.push_back(&p->gameObject());
        return out;
    }
    Engine::GameObject* CircleIcon() {
        Engine::GameObject* icons = world().FindObjectByName("Icons");
        // Searches direct children only: the circle is expected beside the cross marker, under the
        // same parent.
        for (Engine::GameObject* c : icons->children())
            if (c->name() == "CircleIcon") return c;
        return nullptr;
    }

    PickUpHandlerForCreative* handler = nullptr;
    int wrongPlace = 0;
};

TEST_F(PickUpHandlerForCreativeTest, ATouchPicksAtOnceAndItsLiftDoesNothingMore) {
    LoadWith();
    Down(CentreOf("Cup (1)"));
    EXPECT_EQ(TakeHubEvents(), std::vector<std::string>{"selecting"}) << "picked at touch-down";
    EXPECT_EQ(Engine::Haptics::Of(world()).vibrations().size(), 1u);
    // The finger stays down for 1 s against a tap limit of 0.3 s, then lifts 400 pixels away, so
    // the lift breaks both tap limits after a pick that has already been reported.
    StepSeconds(1.0f);
    Up(CentreOf("Cup (1)") + glm::vec2(400, 0));
    EXPECT_TRUE(TakeHubEvents().empty());
    EXPECT_EQ(wrongPlace, 0);
}

TEST_F(PickUpHandlerForCreativeTest, APickedItemLeavesTheTargetLayersAndIsNeverPickedAgain) {
    LoadWith();
    Down(CentreOf("Lamp (1)"));
    Up(CentreOf("Lamp (1)"));
    EXPECT_EQ(Item("Lamp (1)")->gameObject().layer(), 0);
    // The child is checked as well, since the layer change has to reach the whole item and not
    // just its root object.
    EXPECT_EQ(Item("Lamp (1)")->gameObject().FindChild("Shade")->layer(), 0);
    // Empties the record of the first pick, so that whatever is found after the second touch can
    // only come from that touch.
    TakeHubEvents();
    Down(CentreOf("Lamp (1)"));
    Up(CentreOf("Lamp (1)"));
    EXPECT_TRUE(TakeHubEvents().empty()) << "no second report, and the selection stands";
    EXPECT_EQ(Matcher()->selectedItem(), Item("Lamp (1)"));
}

TEST_F(PickUpHandlerForCreativeTest, ThePivotJoinsTheItemsParentSoTheItemStillTurnsWithTheStage) {
    // The pivot offset is in the item's own space, which is why TransformPoint is used below to
    // find its place in the world.
    LoadWith({{"_scalePivot", {0, -0.5, 0}}});
    Engine::Transform& cup = Item("Cup (1)")->transform();
    // Both places are read before the touch, because the pick puts the item under a new parent and
    // starts scaling it.
    const glm::vec3 before = cup.position();
    const glm::vec3 pivotAt = cup.TransformPoint({0, -0.5f, 0});
    Down(ScreenOf(before));
    Engine::GameObject* pivot = cup.gameObject().parent();
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->name(), "Pivot");
    EXPECT_EQ(pivot->parent(), world().FindObjectByName("TestStage"));
    EXPECT_NEAR(glm::distance(pivot->transform().position(), pivotAt), 0.0f, 1e-4f);
    // Its place, as scaled about the pivot by the pop so far.
    const float popped = pivot->transform().localScale().x;
    // Scaling about a fixed point multiplies the offset from that point. With a scale of 1.2, an
    // item whose origin was 0.5 above the pivot now sits 0.6 above it.
    EXPECT_NEAR(glm::distance(cup.position(), pivotAt + (before - pivotAt) * popped), 0.0f, 1e-4f);

    // Turning the stage root moves the item only if the pivot was put under the stage; a pivot at
    // the root of the scene would leave the item where it was.
    Engine::SetLocalEulerAngles(world().FindObjectByName("TestStage")->transform(), {0, 0, 90});
    EXPECT_GT(glm::distance(cup.position(), before), 1.0f) << "turned with the stage";
}

TEST_F(PickUpHandlerForCreativeTest, ThePopEndsAtFullSizeUnderACircleOrAtNothingWithout) {
    for (bool circle : {true, false}) {
        SCOPED_TRACE(circle);
        LoadWith({{"_NeedCircle", circle}});
        Down(CentreOf("Key (1)"));
        // The pivot exists only from the pick on, so it is looked up after Down. The pointer is
        // then used for the rest of the pop.
        Engine::GameObject* pivot = Item("Key (1)")->gameObject().parent();
        Up(CentreOf("Key (1)"));
        // Up to 1.6 over 0.3 s, then to the end size over 0.3 s more.
        float peak = 0.0f;
        // A step is 0.1 s, so ten of them outlast the 0.6 s pop. The scale is read before each
        // step, and three steps of 0.1 s land on the peak at 0.3 s, which lets the check ask for
        // 1.6 almost exactly.
        for (int i = 0; i < 10; ++i) {
            peak = std::max(peak, pivot->transform().localScale().x);
            Step();
        }
        EXPECT_NEAR(peak, 1.6f, 1e-3f);
        EXPECT_NEAR(pivot->transform().localScale().x, circle ? 1.0f : 0.0f, 1e-3f);
        EXPECT_EQ(CircleIcon() != nullptr, circle);
        // Without this the next pass would find the first stage's objects under the same names.
        UnloadStage(world().scenes().GetSceneByName("CreativePick"));
    }
}

TEST_F(PickUpHandlerForCreativeTest, TheCircleFacesTheCameraAtTheMarkersDepthInEitherProjection) {
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic);
        LoadWith();
        Engine::Camera* cam = Engine::Camera::Main(world());
        cam->orthographic = orthographic;
        // The camera is tilted before the pick, so an icon that ignored the camera's rotation
        // would fail the check below. That check takes the absolute value of the dot product
        // because a quaternion and its negative are the same rotation.
        Engine::SetLocalEulerAngles(cam->transform(), {10, 0, 0});
        // Taken before the touch, since the pop scales the item about its pivot and can move the
        // centre.
        const glm::vec3 centre = TransformExtension::CalculateCenter(Item("Cup (2)")->transform());
        Down(ScreenOf(centre));
        Up(ScreenOf(centre));
        Engine::GameObject* icon = CircleIcon();
        ASSERT_NE(icon, nullptr);
        // Projecting the icon back gives pixels in x and y and the distance in front of the camera
        // in z, so one call covers both the depth and the place over the item.
        const glm::vec3 seen = cam->WorldToScreenPoint(icon->transform().position());
        EXPECT_NEAR(seen.z, 1.0f, 1e-3f) << "one unit in front of the camera, never behind it";
        EXPECT_NEAR(glm::distance(glm::vec2(seen), ScreenOf(centre)), 0.0f, 0.5f);
        // Facing the camera: (-10, 180, 0) for a camera turned (10, 0, 0).
        EXPECT_NEAR(std::abs(glm::dot(icon->transform().localRotation(),
                                      Engine::EulerToQuat({-10.0f, 180.0f, 0.0f}))),
                    1.0f, 1e-5f);
        EXPECT_EQ(icon->layer(), 5);
        UnloadStage(world().scenes().GetSceneByName("CreativePick"));
    }
}

TEST_F(PickUpHandlerForCreativeTest, OnlyAShortStillTapOnEmptySpaceIsAWrongPlaceClick) {
    LoadWith();
    struct Case {
        int holdFrames;
        glm::vec2 moved;
        int clicks;
    } cases[] = {
        {1, {2, 0}, 1},  // 0.1 s and 4 squared pixels
        {1, {6, 0}, 0},  // 36 is not below 25
        {1, {3, 4}, 0},  // 25 is not below 25
        {1, {4, 2}, 1},  // 20
        {4, {0, 0}, 0},  // 0.4 s
    };
    // A screen point with no item under it. The last check of the test, that the hub heard
    // nothing, confirms that no case picked something by accident.
    const glm::vec2 empty{100, 1700};
    for (const Case& c : cases) {
        wrongPlace = 0;
        Down(empty);
        // Down has already stepped one frame, so a hold of 1 adds none and a hold of 4 adds three,
        // giving 0.4 s. The movement is compared squared: (4, 2) gives 16 + 4 = 20 and passes,
        // while (3, 4) gives exactly 25 and fails.
        Step(c.holdFrames - 1);
        Up(empty + c.moved);
        EXPECT_EQ(wrongPlace, c.clicks)
            << c.holdFrames << " frames, " << c.moved.x << "," << c.moved.y;
    }
    EXPECT_TRUE(TakeHubEvents().empty());
}

TEST_F(PickUpHandlerForCreativeTest, TheTouchReachesTwoHundredUnits) {
    LoadWith();
    // The camera is at z = -10; the item's sphere (0.5) and the tap's (0.3) touch 0.8 short.
    for (auto [z, picked] : {std::pair{185.0f, true}, {195.0f, false}}) {
        // From the camera at z = -10, the item at 185 is 195 away and is touched at about 194.2,
        // within 200. The item at 195 is 205 away and would be touched at about 204.2, out of
        // reach.
        SCOPED_TRACE(z);
        Marrowby::Game::TargetItem* far = SpawnItem("Far", "far", {0, 1.5f, z});
        Step();
        Down(ScreenOf(far));
        Up(ScreenOf(far));
        // Layer 0 is the sign of a pick, as a picked item leaves the target layers.
        EXPECT_EQ(far->gameObject().layer() == 0, picked);
        // The next item gets the same name and the same line of sight, so this one is removed and
        // a frame stepped before it is made.
        world().Destroy(&far->gameObject());
        Step();
    }
}

TEST_F(PickUpHandlerForCreativeTest, EachStarGoesBackToThePoolASecondAfterItsPick) {
    LoadWith();
    Down(CentreOf("Cup (1)"));
    Up(CentreOf("Cup (1)"));
    Down(CentreOf("Key (1)"));  // another name: a miss, no pair
    Up(CentreOf("Key (1)"));
    EXPECT_EQ(Named("StarEffect").size(), 2u) << "a second effect while the first is out";
    // After the first pick came three more frames, 0.3 s, so 0.7 s completes its second. The other
    // pick came 0.2 s later, and the further 0.2 s below completes that one.
    StepSeconds(0.7f);  // 1.0 s after the first pick
    EXPECT_EQ(Named("StarEffect").size(), 1u);
    StepSeconds(0.2f);
    EXPECT_EQ(Named("StarEffect").size(), 0u);
    Down(CentreOf("Lamp (1)"));
    EXPECT_EQ(Named("StarEffect").size(), 1u) << "a pooled one again";
    size_t made = 0;
    // Each comparison adds 0 or 1. The roots include stars resting in the pool, so two in all
    // after three picks shows that the third pick made no new one.
    for (Engine::GameObject* root : world().FindAllRoots()) made += root->name() == "StarEffect";
    EXPECT_EQ(made, 2u);
}

}  // namespace
