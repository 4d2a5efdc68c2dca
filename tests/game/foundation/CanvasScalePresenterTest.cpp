#include <gtest/gtest.h>

#include "game/foundation/CanvasScalePresenter.h"

namespace {

using VantorLib::View::CanvasScalePresenter;

TEST(CanvasScalePresenter, MatchFollowsTheAspectBetweenPhoneAndTablet) {
    struct Case {
        int w, h;
        float match;
    };
    for (const Case& c :
         {Case{1080, 1920, 0.0f}, Case{1242, 2688, 0.0f}, Case{1536, 2048, 0.99999f},
          Case{1000, 1000, 1.0f}, Case{2048, 1536, 1.0f}}) {
        EXPECT_NEAR(CanvasScalePresenter::MatchFor(c.w, c.h), c.match, 1e-5f) << c.w << "x" << c.h;
    }
    EXPECT_LT(CanvasScalePresenter::MatchFor(1536, 2048), 1.0f) << "just under 1, not 1";
}

}  // namespace
