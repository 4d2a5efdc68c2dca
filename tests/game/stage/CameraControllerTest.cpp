/*
 * Turns a test stage by injected drags and direct controller calls, then checks what moved and
 * what was published. A horizontal drag rotates the stage root about the vertical axis and leaves
 * the camera alone, while the progress service reports turns and the end of the gesture.
 * RestorePositionAndScale brings root and camera back over several frames. Other tests cover what
 * is set at start: the size scale, the hidden slider and the camera copying the main one's size.
 * The slider presenter is tested in a bare world.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "StageTestWorld.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/RotateSliderUIPresenter.h"
#include "game/stage/CameraController.h"
#include "game/stage/FollowOrthographicSize.h"

namespace {

using Marrowby::Game::CameraController;
using Json = nlohmann::ordered_json;

// The sample test stage with a camera controller turning "TestStage", a hidden-at-start slider
// and a second camera following the main one's size.
class CameraControllerTest : public StageTest::StageTestWorld {
  protected:
    void SetUp() override {
        ASSERT_NE(LoadEditedStage("TurnStage",
                                  [this](Json& scene) {
                                      // Relies on the camera being the scene's first object with
                                      // Camera as its first component. The size goes in before the
                                      // build because the controller derives the size scale from
                                      // it at start.
                                      scene["objects"][0]["components"][0]["orthographicSize"] =
                                          cameraSize;
                                      scene["objects"].push_back(
                                          Json::parse(R"({"name": "Slider", "components": [
            {"type": "RectTransform"}, {"type": "Slider"},
            {"type": "Marrowby.UI.RotateSliderUIPresenter", "_slider": {"ref": "Slider"}}]})"));
                                      scene["objects"].push_back(
                                          Json::parse(R"({"name": "Effects Camera", "components": [
            {"type": "Camera", "orthographic": true, "orthographicSize": 1},
            {"type": "Marrowby.Game.FollowOrthographicSize", "_cam": {"ref": "Effects Camera"},
             "_targetCamera": {"ref": "Main Camera"}}]})"));
                                      scene["objects"].push_back(
                                          Json::parse(R"({"name": "CameraSystem", "components": [
            {"type": "Marrowby.Game.CameraController",
             "settings": {"asset": "scenes/test_stage/GameSettings"},
             "stageRoot": {"ref": "TestStage"}, "maxCamSize": 8, "minCamSize": 4,
             "_rotateSlider": {"ref": "Slider"}}]})"));
                                  }),
                  nullptr);
        auto* hub = Marrowby::Service::GameProgressNotifyService::Instance();
        hub->ObservableOnStageRotated().Subscribe(Matcher(),
                                                  [this](float v) { rotated.push_back(v); });
        hub->ObservableOnStageRotateEnd().Subscribe(Matcher(),
                                                    [this](const Engine::Unit&) { ++rotateEnds; });
    }

    // Looks through roots only, the inactive slider included; a slot has to be reached by
    // FindChild from its root.
    Engine::GameObject* Find(const std::string& name) {
        for (Engine::GameObject* root : world().FindAllRoots())
            if (root->name() == name) return root;
        return nullptr;
    }
    Engine::Transform& Root() { return Find("TestStage")->transform(); }
    CameraController* Controller() { return world().FindFirstObjectByType<CameraController>(); }
    // The smallest angle between the stage root's rotation and none, degrees.
    float TurnLeft() {
        // A unit quaternion's w is the cosine of half the angle. Taking abs treats q and -q as one
        // rotation and so gives the short way: a turn of 216 degrees reads as 144. The min keeps
        // rounding above 1 from making acos return NaN.
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(Root().rotation().w))));
    }
    // The stage root's turn about the world's up axis, degrees in (-180, 180].
    float Yaw() {
        const glm::vec3 f = Root().forward();
        // The angle is 0 along +z and 90 along +x. Whole turns vanish, so a turn of -200 degrees
        // reads as 160.
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // A finger down at `from`, moved by each of `steps` (one frame each), lifted.
    void Drag(glm::vec2 from, const std::vector<glm::vec2>& steps) {
        auto& input = Engine::Input::Of(world());
        input.Inject(0, Engine::TouchPhase::Began, from);
        // Each step is added to the running position, so the steps are offsets while the injected
        // points are absolute.
        for (glm::vec2 s : steps) input.Inject(0, Engine::TouchPhase::Moved, from += s);
        input.Inject(0, Engine::TouchPhase::Ended, from);
        // One frame for each move, plus one for the touch beginning and one for its end.
        Step(static_cast<int>(steps.size()) + 2);
    }

    float cameraSize = 6.0f;
    std::vector<float> rotated;
    int rotateEnds = 0;
};

TEST_F(CameraControllerTest, HorizontalDragsTurnTheStageVerticalOnesDoNot) {
    const float w = static_cast<float>(world().platform().screenWidth);
    const float h = static_cast<float>(world().platform().screenHeight);
    struct Case {
        const char* name;
        std::vector<glm::vec2> steps;
        float yaw;  // degrees, after the drag, from where it began
        // A full width turns the stage by -200 degrees, so a tenth is 20 and a twentieth 10. Two
        // equal steps of a tenth give -20, not -40, because the movement stream drops a step equal
        // to the one before; steps of a twentieth and a tenth both count and give -30.
        size_t notifications;
    } cases[] = {
        {"a whole width to the right", {{w, 0}}, 160.0f /* -200 */, 1},
        {"a tenth to the left", {{-w / 10, 0}}, 20.0f, 1},
        {"equal steps count once", {{w / 10, 0}, {w / 10, 0}}, -20.0f, 1},
        {"unequal steps both count", {{w / 20, 0}, {w / 10, 0}}, -30.0f, 2},
        {"vertical only", {{0, h / 2}}, 0.0f, 1},
    };
    for (const auto& c : cases) {
        Root().SetLocalRotation(glm::quat(1, 0, 0, 0));
        rotated.clear();
        rotateEnds = 0;
        Drag({w / 2, h / 2}, c.steps);
        EXPECT_NEAR(Yaw(), c.yaw, 1e-3f) << c.name;
        // Each notification carries 0 whatever the angle, so it tells that a drag moved, not how
        // far. The vertical drag also sends one, though it turns nothing.
        EXPECT_EQ(rotated, std::vector<float>(c.notifications, 0.0f)) << c.name;
        EXPECT_EQ(rotateEnds, 1) << c.name;
    }
}

TEST_F(CameraControllerTest, TurnsHaveNoLimitAndLeaveTheCameraAlone) {
    Engine::Camera* cam = Engine::Camera::Main(world());
    const glm::vec3 camPos = cam->transform().position();
    const float w = static_cast<float>(world().platform().screenWidth);
    // 4 x -180 degrees; no drag starts with the step the one before ended with, which the
    // movement stream would not repeat.
    for (int i = 0; i < 4; ++i)
        Drag({0, 900}, i % 2 ? std::vector<glm::vec2>{{w * 0.5f, 0}, {w * 0.4f, 0}}
                             : std::vector<glm::vec2>{{w * 0.9f, 0}});
    // Each drag covers 0.9 of a width, or -180 degrees, so four make two whole turns and the yaw
    // returns to 0. A limit of 180 degrees either way would leave it at 180.
    EXPECT_NEAR(std::abs(Yaw()), 0.0f, 1e-2f);
    EXPECT_EQ(cam->transform().position(), camPos);
    EXPECT_EQ(cam->orthographicSize, cameraSize);
}

TEST_F(CameraControllerTest, AStillTapEndsARotationADragOverAWidgetTurnsNothing) {
    Tap({540, 900});
    EXPECT_EQ(rotateEnds, 1);
    EXPECT_TRUE(rotated.empty());

    auto* slot = Find("HUD")->FindChild("Slot1")->GetComponent<Engine::RectTransform>();
    const glm::vec2 over = slot->screenPosition() + glm::vec2(0, 50);
    // The drag begins on the slot and then travels 500 pixels. The touch belongs to the widget
    // from its start, so leaving the slot does not begin a turn.
    Drag(over, {{300, 0}, {200, 0}});
    EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
    // The count was not reset: this 1 belongs to the tap above, and the widget drag added none.
    EXPECT_EQ(rotateEnds, 1);
    EXPECT_TRUE(rotated.empty());
}

TEST_F(CameraControllerTest, NoTurnWhileAPairIsMatched) {
    // The state is set directly, without its event, so the state alone is what blocks the drag.
    // Not even the end of a rotation is published.
    GameManager::Instance()->ChangeStateWithoutEvent(StageTest::State::Matched);
    Drag({540, 900}, {{300, 0}});
    EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
    EXPECT_EQ(rotateEnds, 0);
}

TEST_F(CameraControllerTest, TheReturnTakesTheShortWayToTheStartPose) {
    // MoveCamera takes screen widths, and one turn is 360 / -200 = -1.8 of them, so 0.4 turns is
    // -0.72 widths, or 144 degrees.
    const float perTurn = 360.0f / CameraController::kDegreesPerScreenWidth;  // screen widths
    Engine::Camera* cam = Engine::Camera::Main(world());
    const glm::vec3 camStart = cam->transform().position();
    const glm::vec3 rootStart = Root().position();
    struct Case {
        float turns;
        float shortWay;  // degrees left to turn back
    } cases[] = {{0.4f, 144.0f}, {1.0f, 0.0f}, {3.25f, 90.0f}};
    for (const auto& c : cases) {
        Root().SetLocalRotation(glm::quat(1, 0, 0, 0));
        Controller()->MoveCamera({c.turns * perTurn, 0.3f});
        // Both camera and root are moved off their start, so the return has to restore two
        // positions as well as the rotation.
        cam->transform().SetPosition(camStart + glm::vec3(1, 2, 0));
        Root().SetPosition(rootStart + glm::vec3(0, -1, 0));
        Controller()->RestorePositionAndScale();
        float left = c.shortWay;
        for (int frame = 0; frame < 11; ++frame) {
            Step();
            const float angle = TurnLeft();
            // The angle may never grow from one frame to the next, so a return that passes through
            // 180 degrees on the long way round fails at once.
            EXPECT_LE(angle, left + 1e-2f) << c.turns << " turns, frame " << frame;
            left = angle;
        }
        // The return must be complete within the 11 frames stepped above.
        EXPECT_NEAR(TurnLeft(), 0.0f, 1e-2f) << c.turns;
        EXPECT_TRUE(glm::all(glm::epsilonEqual(cam->transform().position(), camStart, 1e-4f)));
        EXPECT_TRUE(glm::all(glm::epsilonEqual(Root().position(), rootStart, 1e-4f)));
        EXPECT_EQ(cam->orthographicSize, cameraSize);
    }
}

TEST_F(CameraControllerTest, TheLensFocusLeavesTheViewAsItIs) {
    Engine::Camera* cam = Engine::Camera::Main(world());
    const glm::mat4 camBefore = cam->transform().LocalToWorld();
    const glm::mat4 rootBefore = Root().LocalToWorld();
    Engine::Transform* target = &Item("Lamp (2)")->transform();
    Controller()->FocusOnTarget(target, 0.5f);
    Controller()->FocusOnTarget(target);
    // A null target and a negative weight are accepted like the other calls and change nothing.
    Controller()->FocusOnTarget(nullptr, -3.0f);
    Step(12);
    // Matrices are compared exactly, so even a slight drift of camera or root over the 12 frames
    // would fail.
    EXPECT_EQ(cam->transform().LocalToWorld(), camBefore);
    EXPECT_EQ(Root().LocalToWorld(), rootBefore);
    EXPECT_EQ(cam->orthographicSize, cameraSize);
}

TEST_F(CameraControllerTest, StartHidesTheSliderSetsTheSizeScaleAndTheSecondCameraFollows) {
    EXPECT_FALSE(Find("Slider")->activeSelf());
    // Size 6 between 4 and 8: t = 0.5, scale 1 + 0.5 * (4 / 8 - 1).
    EXPECT_FLOAT_EQ(Settings()->CurSizeScale, 0.75f);
    auto* effects = Find("Effects Camera")->GetComponent<Engine::Camera>();
    EXPECT_EQ(effects->orthographicSize, cameraSize);
    Engine::Camera::Main(world())->orthographicSize = 7.5f;
    Step();
    EXPECT_EQ(effects->orthographicSize, 7.5f);
    effects->orthographic = false;
    Engine::Camera::Main(world())->orthographicSize = 2.0f;
    Step();
    // The size is copied each frame, but only while the following camera is orthographic; once
    // that is off it keeps 7.5 although the main camera has gone to 2.
    EXPECT_EQ(effects->orthographicSize, 7.5f);
}

class CameraControllerSizeTest : public CameraControllerTest {
    // Left empty so that the base class does not load a stage before the test has chosen its size.
    // Load calls the base version by its qualified name instead.
    void SetUp() override {}

  protected:
    void Load(float size) {
        cameraSize = size;
        CameraControllerTest::SetUp();
    }
};

TEST_F(CameraControllerSizeTest, TheSizeScaleIsClampedToTheCameraRange) {
    // The scale runs from 1 at size 8 down to 0.5 at size 4. Sizes 20 and 1 lie outside that range
    // and take the scale of the nearer end.
    for (auto [size, scale] : {std::pair{8.0f, 1.0f}, std::pair{20.0f, 1.0f}, std::pair{4.0f, 0.5f},
                               std::pair{1.0f, 0.5f}}) {
        Load(size);
        EXPECT_FLOAT_EQ(Settings()->CurSizeScale, scale) << size;
        // Each round removes its stage, so the next load does not meet a second main camera or
        // controller.
        UnloadStage(world().scenes().GetSceneByName("gen/TurnStage"));
    }
}

TEST_F(CameraControllerSizeTest, EqualCameraSizesAreAContentErrorNamingTheObject) {
    // Equal sizes give a range of zero width, in which a camera size has no relative place. The
    // build throws before the object wakes, and the message has to name both the object and the
    // field.
    Json object = Json::parse(R"({"name": "Bad", "components": [
        {"type": "Marrowby.Game.CameraController", "maxCamSize": 5, "minCamSize": 5}]})");
    try {
        Engine::BuildObjects(world(), Json::array({object}), "stage.json",
                             world().scenes().GetActiveScene(), nullptr);
        FAIL() << "no content error";
    } catch (const Engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Bad"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("minCamSize"), std::string::npos) << e.what();
    }
}

TEST(RotateSliderUIPresenter, PublishesChangesOnlyClampedAndNaNIgnored) {
    Engine::World world;
    auto* o = world.CreateObject("Slider");
    auto* slider = o->AddComponent<Engine::Slider>();
    auto* presenter = o->AddComponent<Marrowby::UI::RotateSliderUIPresenter>();
    Json fields{{"_slider", {{"ref", "."}}}};
    Engine::BindContext ctx;
    // The path "." stands for the object itself, so the presenter finds the slider beside it.
    ctx.objectsByPath["."] = o;
    Engine::FieldReader r(fields, ctx, o, "Slider");
    // Fields are bound before the first step, because the presenter starts in that frame and needs
    // its slider by then.
    presenter->BindFields(r);
    world.Step(0.1f);
    std::vector<float> seen;
    presenter->ObservableOnSlide().Subscribe(presenter, [&](float v) { seen.push_back(v); });
    presenter->SetPercentage(0.0f);  // the current value
    presenter->SetPercentage(0.25f);
    // NaN compares unequal to everything, so a plain check for a changed value would let it
    // through.
    presenter->SetPercentage(std::nanf(""));
    presenter->SetPercentage(7.0f);
    presenter->SetPercentage(-1.0f);
    slider->SetValue(0.5f);
    // Setting 0 repeats the current value and is not published, 7 is clamped to 1 and -1 to 0. The
    // last entry comes from the slider itself, so direct moves reach the same stream.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f, 0.0f, 0.5f}));
    EXPECT_EQ(presenter->GetPercentage(), 0.5f);
}

}  // namespace
