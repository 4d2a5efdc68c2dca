/*
 * Checks a loading gauge that fills to 0.9 over five seconds, holds there, jumps to full on Hide
 * and is deactivated about half a second later. Each test works on a fresh world and advances it
 * by stepping time.
 */
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/screens/LoadingUIPresenter.h"
#include "support/TestWorld.h"

namespace {

using Marrowby::UI::LoadingUIPresenter;

class LoadingUIPresenterTest : public TestSupport::TestWorld {
  protected:
    LoadingUIPresenterTest() { Load(); }
    // A fresh world holding only the gauge.
    void Load() {
        // Remaking the world destroys the old gauge, so the pointer has to be looked up again
        // after each load.
        Remake({});
        world().scenes().LoadScene("test_chain/Loading");
        gauge = world().FindFirstObjectByType<LoadingUIPresenter>();
    }
    float Fill() const { return gauge->gauge()->fillAmount; }
    bool Visible() const { return gauge->gameObject().activeSelf(); }

    LoadingUIPresenter* gauge = nullptr;
};

TEST_F(LoadingUIPresenterTest, FillsTowardsNinetyPercentOverFiveSecondsAndWaitsThere) {
    Step();
    EXPECT_LT(Fill(), 0.1f) << "starts from empty";
    StepSeconds(2.0f);
    EXPECT_GT(Fill(), 0.1f);
    EXPECT_LT(Fill(), 0.9f);
    // At 5.5 s in total the fill has reached its limit; the further five seconds show that it
    // rests there.
    StepSeconds(3.5f);
    EXPECT_FLOAT_EQ(Fill(), 0.9f);
    StepSeconds(5.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.9f);
    EXPECT_TRUE(Visible());
}

TEST_F(LoadingUIPresenterTest, HideJumpsToFullAtAnyPointAndRemovesTheGaugeHalfASecondLater) {
    // Hide is tried in the middle of the fill and again while it rests at 0.9. In both cases the
    // gauge is still visible 0.4 s later and gone by 0.6 s.
    for (float finishAt : {2.0f, 10.0f}) {
        Load();
        StepSeconds(finishAt);
        gauge->Hide();
        EXPECT_FLOAT_EQ(Fill(), 1.0f);
        StepSeconds(0.4f);
        EXPECT_FLOAT_EQ(Fill(), 1.0f) << "the fill no longer runs";
        EXPECT_TRUE(Visible());
        StepSeconds(0.2f);
        EXPECT_FALSE(Visible()) << finishAt;
    }
}

}  // namespace
