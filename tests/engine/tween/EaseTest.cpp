/*
 * Easing curves are evaluated directly, without a world: first for the ends and the clamping they
 * share, then for sample values that tell one shape from another.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using Engine::Ease;

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsOutside) {
    // The loop counts through the enum's integer values, so it relies on them being contiguous,
    // with Unset first and InOutBounce last. A curve added after InOutBounce needs a new upper
    // bound here.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        Ease ease = static_cast<Ease>(e);
        EXPECT_NEAR(Engine::Evaluate(ease, 0), 0, 1e-6) << e;
        EXPECT_NEAR(Engine::Evaluate(ease, 1), 1, 1e-6) << e;
        EXPECT_EQ(Engine::Evaluate(ease, -1), Engine::Evaluate(ease, 0)) << e;
        EXPECT_EQ(Engine::Evaluate(ease, 2), Engine::Evaluate(ease, 1)) << e;
    }
}

// InQuad at 0.5 is 0.5 squared, 0.25, and OutQuad mirrors it as 1 - 0.25. InOutQuad is sampled at
// 0.25, since at 0.5 it would equal the linear curve.
TEST(Ease, MidpointsHaveTheCurvesShape) {
    struct Case {
        Ease ease;
        float t, value;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& k : cases)
        EXPECT_NEAR(Engine::Evaluate(k.ease, k.t), k.value, 1e-5) << static_cast<int>(k.ease);
    EXPECT_GT(Engine::Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots before settling
    EXPECT_LT(Engine::Evaluate(Ease::InBack, 0.2f), 0.0f);
}

}  // namespace
