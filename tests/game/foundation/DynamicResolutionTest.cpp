/*
 * Drives the control that shrinks or grows the render buffers to keep the graphics time within the
 * frame budget. Frames submits a made-up timing before each world step, the component reads it and
 * changes the scale in the world's state, and the tests compare that scale with the size of the
 * buffers. At 60 frames per second the budget is 16.67 ms. A scale is cut at once, but raised only
 * after a run of frames with headroom, so the tests depend on exact frame counts.
 */
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/render/FrameTiming.h"
#include "engine/render/ScalableBufferManager.h"
#include "game/foundation/DynamicResolution.h"
#include "support/TestWorld.h"

namespace {

class DynamicResolutionTest : public TestSupport::TestWorld {
  protected:
    // A component at 60 frames per second on a device with frame timers.
    DynamicResolution* Spawn(double target = 60, bool timers = true) {
        if (timers) timing().SetTimerFrequencies(10'000'000, 1'000'000'000);
        auto* o = Make("Resolution");
        // The object stays inactive while the component is added, so the target is in place before
        // the component becomes active.
        o->SetActive(false);
        auto* d = o->AddComponent<DynamicResolution>();
        d->SetTargetFramerate(target);
        o->SetActive(true);
        return d;
    }
    // Runs `frames` frames, each after the host submitted a graphics time of `gpuMs` (changed by
    // `slope` per frame), or nothing when `submit` is false.
    void Frames(int frames, double gpuMs, double slope = 0, bool submit = true) {
        for (int i = 0; i < frames; ++i) {
            // The last two values are the times of presenting and completing; 100 before 200 is
            // the order of a valid record.
            if (submit) timing().Submit({gpuMs, gpuMs, 100, 200});
            gpuMs += slope;
            Step();
        }
    }
    Engine::FrameTimingManager& timing() { return Engine::FrameTimingManager::Of(world()); }
    Engine::ScalableBufferManager& buffers() { return Engine::ScalableBufferManager::Of(world()); }
    DynamicResolutionState& state() { return DynamicResolution::State(world()); }
};

// The step of a raise at a headroom share s (0.1 to 0.5 spans the small to the big factor).
float Raise(double gpuMs) {
    // At 10 ms the share is 0.4, t is 0.75 and the step is 0.035 * 0.8125 = 0.0284375, the number
    // written out in the table below.
    double share = (1000.0 / 60 - gpuMs) / (1000.0 / 60);
    double t = (std::clamp(share, 0.1, 0.5) - 0.1) / 0.4;
    return static_cast<float>(0.035 * (0.25 + 0.75 * t));
}

TEST_F(DynamicResolutionTest, SixtyFramesPerSecond) {
    struct Run {
        int frames;
        double gpuMs, slope = 0;
        bool submit = true;
    };
    struct Case {
        const char* what;
        float start;
        std::vector<Run> runs;
        float scale;
    };
    // A cut is a share of the budget: 20 ms overruns 16.67 by 3.33, or 0.2, so 1.0 becomes 0.8.
    // Going from 10 to 15 ms stays within the budget, but the growth of 5 ms exceeds the 1.67 ms
    // left and cuts by 5 / 16.67 = 0.3. In the old record case the first frame has no timing, and
    // the three after it each read 20 ms: 0.8, 0.6, 0.4.
    const Case cases[] = {
        // The first frame reads no timing and counts as full headroom (3 toward a raise).
        {"20 ms is over budget by a share of 0.2: cut at once", 1.0f, {{1, 10}, {1, 20}}, 0.8f},
        {"a steady 10 ms raises after 120 frames", 0.5f, {{120, 10}}, 0.5f + 0.0284375f},
        {"... and not after 119", 0.5f, {{119, 10}}, 0.5f},
        {"36 falling frames raise", 0.5f, {{2, 16}, {36, 15.9, -0.1}}, 0.5f + Raise(12.4)},
        {"... 35 do not", 0.5f, {{2, 16}, {35, 15.9, -0.1}}, 0.5f},
        {"16 ms steady has too little headroom to count", 0.5f, {{2000, 16}}, 0.5f},
        {"growth beyond the headroom cuts by the growth", 1.0f, {{2, 10}, {1, 15}}, 0.7f},
        {"an old record is read again when none is new", 1.0f, {{2, 20}, {2, 0, 0, false}}, 0.4f},
        {"the scale never falls below 0", 0.1f, {{1, 10}, {1, 100}}, 0.0f},
        {"nor rises above 1", 0.99f, {{120, 10}}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Remake({});
        DynamicResolution* d = Spawn();
        // Set after Spawn, because setting a target puts the scale back to 1.
        state().CurrentScaleFactor = c.start;
        for (const Run& r : c.runs) Frames(r.frames, r.gpuMs, r.slope, r.submit);
        EXPECT_NEAR(state().CurrentScaleFactor, c.scale, 1e-5f);
        if (c.scale != c.start) {
            // The scale covers only the upper half of the buffer size: 0.8 gives 0.9 of full
            // width, and 0 still gives 0.5.
            EXPECT_NEAR(buffers().widthScaleFactor(), 0.5f + 0.5f * c.scale, 1e-5f);
            EXPECT_EQ(buffers().heightScaleFactor(), buffers().widthScaleFactor());
        } else {
            // An unchanged scale must cause no resize at all, not even one to the same size.
            EXPECT_EQ(buffers().resizeCount(), 0);
        }
        world().Destroy(&d->gameObject());
        Step();
        EXPECT_EQ(buffers().widthScaleFactor(), 1.0f) << "full size again once the component goes";
    }
}

TEST_F(DynamicResolutionTest, WithoutFrameTimersTheBuffersAreNeverResized) {
    Spawn(60, false);
    EXPECT_TRUE(DynamicResolution::IsEnabled()) << "until the component starts";
    Frames(10, 40);
    // Switching by hand must not get round the missing timers: neither call may resize the
    // buffers.
    DynamicResolution::Enable();
    DynamicResolution::Disable();
    Frames(10, 40);
    EXPECT_FALSE(DynamicResolution::IsEnabled());
    EXPECT_FALSE(DynamicResolution::IsSupportedOnPlatform());
    EXPECT_EQ(buffers().resizeCount(), 0);
    EXPECT_EQ(state().CurrentScaleFactor, 1.0f);
}

TEST_F(DynamicResolutionTest, DisableRestoresFullSizeAndEnableResumesTheControl) {
    Spawn();
    Frames(1, 10);
    Frames(1, 20);
    DynamicResolution::Disable();
    EXPECT_EQ(buffers().widthScaleFactor(), 1.0f);
    // Frames far over budget leave the scale at 1 while the control is off.
    Frames(3, 40);
    EXPECT_EQ(state().CurrentScaleFactor, 1.0f);
    DynamicResolution::Enable();
    Frames(1, 20);
    EXPECT_NEAR(state().CurrentScaleFactor, 0.8f, 1e-5f);
}

TEST_F(DynamicResolutionTest, ATargetOfZeroOrLessOrNoNumberLeavesTheControlOffAtFullSize) {
    for (double target : {0.0, -30.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(target);
        Remake({});
        Spawn(target);
        Frames(5, 40);
        EXPECT_EQ(state().CurrentScaleFactor, 1.0f);
        // The buffers are at full size already, so turning the control off needs no resize.
        EXPECT_EQ(buffers().resizeCount(), 0);
        EXPECT_EQ(Logged("is not above 0; control off at full size"), 1u);
    }
}

TEST_F(DynamicResolutionTest, ANewTargetResetsTheScaleAndSetsTheBudget) {
    DynamicResolution* d = Spawn();
    Frames(1, 10);
    Frames(1, 20);
    d->SetTargetFramerate(30);
    EXPECT_EQ(d->GetTargetFramerate(), 30);
    EXPECT_EQ(state().CurrentScaleFactor, 1.0f);
    Frames(1, 30);  // within 33.3 ms, but grown by 10 ms: more than the headroom
    // The budget is now 33.3 ms, so the same growth of 10 ms weighs less: 10 / 33.3 = 0.3, which
    // leaves 0.7.
    EXPECT_NEAR(state().CurrentScaleFactor, 1.0f - 10.0f / (1000.0f / 30), 1e-5f);
}

TEST_F(DynamicResolutionTest, RecordsWithABadTimeAreSkippedWithOneLine) {
    Spawn();
    Frames(1, 10);
    Frames(1, 10);
    for (double bad : {-5.0, std::nan(""), std::numeric_limits<double>::infinity()}) Frames(1, bad);
    // Completed before it was presented: skipped without a word.
    timing().Submit({40, 40, 300, 200});
    Step();
    EXPECT_EQ(state().CurrentScaleFactor, 1.0f);
    // Three bad records in a row give one line in total.
    EXPECT_EQ(Logged("frame timing with a negative or unknown time was skipped"), 1u);
    Frames(1, 20);
    // The growth from 10 to 20 ms would be a share of 0.6, but past the budget the overrun of 0.2
    // sets the cut.
    EXPECT_NEAR(state().CurrentScaleFactor, 0.8f, 1e-5f) << "the last sound record was 10 ms";
}

TEST_F(DynamicResolutionTest, EachWorldHasItsOwnScale) {
    Spawn();
    Frames(1, 10);
    Frames(1, 20);
    Engine::World other;
    EXPECT_EQ(DynamicResolution::State(other).CurrentScaleFactor, 1.0f);
    EXPECT_NEAR(state().CurrentScaleFactor, 0.8f, 1e-5f);
}

}  // namespace
