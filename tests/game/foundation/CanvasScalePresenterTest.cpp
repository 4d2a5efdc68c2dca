/*
 * Checks how the canvas scaler's match value is derived from the screen's aspect, first through
 * the plain function and then through a loaded scene, where it is set once.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/foundation/CanvasScalePresenter.h"

namespace {

using VantorLib::View::CanvasScalePresenter;

TEST(CanvasScalePresenter, MatchFollowsTheAspectBetweenPhoneAndTablet) {
    struct Case {
        int w, h;
        float match;
    };
    // Width over height decides: 1080 / 1920 = 0.5625 and anything narrower give 0, 1536 / 2048 =
    // 0.75 gives just under 1, and wider screens give 1.
    for (const Case& c :
         {Case{1080, 1920, 0.0f}, Case{1242, 2688, 0.0f}, Case{1536, 2048, 0.99999f},
          Case{1000, 1000, 1.0f}, Case{2048, 1536, 1.0f}}) {
        EXPECT_NEAR(CanvasScalePresenter::MatchFor(c.w, c.h), c.match, 1e-5f) << c.w << "x" << c.h;
    }
    EXPECT_LT(CanvasScalePresenter::MatchFor(1536, 2048), 1.0f) << "just under 1, not 1";
}

}  // namespace

TEST(CanvasScalePresenter, SetsTheSceneScalerOnceWhenCreated) {
    Engine::World world;
    world.platform().screenWidth = 1536;
    world.platform().screenHeight = 2048;
    ASSERT_NE(world.scenes().LoadScene("testgame/CanvasScale"), nullptr);
    auto* scaler = world.FindFirstObjectByType<Engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_NEAR(scaler->matchWidthOrHeight, 0.99999f, 1e-5f);
    world.platform().screenWidth = 1080;  // a later change of the screen leaves it
    world.StepFrames(2, 0.1f);
    EXPECT_NEAR(scaler->matchWidthOrHeight, 0.99999f, 1e-5f);
    // The factor for 1080x1920 is 1 although the match is still the one for the tablet.
    EXPECT_NEAR(scaler->ScaleFactor(1080, 1920), 1.0f, 1e-5f);
}
