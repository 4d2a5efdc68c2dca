/*
 * Checks that a click detector in a loaded scene has no mesh to draw and is still the widget that
 * a raycast at its place on the screen returns.
 */
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WidgetRaycast.h"
#include "game/foundation/ClickDetector.h"
#include "support/TestWorld.h"

namespace {

class ClickDetectorTest : public TestSupport::TestWorld {};

TEST_F(ClickDetectorTest, DrawsNothingYetCatchesTouches) {
    world().scenes().LoadScene("test_chain/SafeArea");
    auto* tap = world().FindObjectByName("Tap")->GetComponent<VantorLib::View::ClickDetector>();
    ASSERT_NE(tap, nullptr);
    EXPECT_FALSE(tap->HasMesh());
    EXPECT_EQ(Engine::RaycastWidgets(world(), {500, 900}), tap);
}

}  // namespace
