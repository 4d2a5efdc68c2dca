/*
 * Checks the values, callbacks and lifetimes of tweens by stepping the world and comparing with
 * results worked out by hand. Most tests put a Holder on an object, build a tween of its value
 * with the fixture's Make, and hand it to the manager's Play or place it in a sequence. A sequence
 * from NewSequence runs without a call to Play. With linear ease and a move from 0 to 1, the
 * expected value is simply the share of the duration that has passed. Where a loop does not remake
 * the world, its tweens must end before the next case or be left to run on holders that are no
 * longer looked at.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/World.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"

namespace {

using Engine::Ease;
using Engine::LoopType;

// The value a test tweens, on a component so a tween can die with it.
struct Holder : Engine::Component {
    float value = 0;
};

struct TweenTest : TestSupport::TestWorld {
    Engine::TweenManager& tweens() { return world().tweens(); }
    Holder* MakeHolder(float value = 0) {
        Holder* h = Make("holder")->AddComponent<Holder>();
        h->value = value;
        return h;
    }
    // A tween of `h->value` that reads and writes through a plain pointer, as game code does;
    // only its target keeps it from touching a destroyed holder.
    std::shared_ptr<Engine::ValueTween<float>> Make(Holder* h, float end, float duration) {
        // The getter is not read here but when the tween first plays, so changes made to the value
        // before then still count.
        auto t = tweens().Make<float>([h] { return h->value; },
                                      [h](const float& v) { h->value = v; }, end, duration);
        t->SetTarget(h);
        return t;
    }
    using TestSupport::TestWorld::Make;
};

TEST_F(TweenTest, ValueTweenStartsFromTheValueWhenItFirstPlays) {
    Holder* h = MakeHolder(5);
    auto t = Make(h, 10, 1.0f);
    t->SetEase(Ease::Linear);
    tweens().Play(t);
    // Halfway from 7 to 10 is 8.5. Had the start been taken when the tween was made, it would be
    // 7.5, halfway from 5.
    h->value = 7;  // changed before the first tween step: this is the start
    StepSeconds(0.5f);
    EXPECT_NEAR(h->value, 8.5f, 1e-4);
    StepSeconds(0.5f);
    // Compared exactly: the last step must land on the end value with no rounding error left over.
    EXPECT_EQ(h->value, 10.0f);
    EXPECT_TRUE(t->IsComplete());
}

// A pause menu animates on real time while the game stands still; beside it a game-time tween.
TEST_F(TweenTest, AnUnscaledTweenRunsOnRealTimeWhateverTheTimeScale) {
    tweens().defaultEase = Ease::Linear;
    struct Case {
        float timeScale;
        // At scale 2, half a second of real time is one second of game time, so the scaled tween
        // is finished while the unscaled one is halfway.
        float scaledAfter, unscaledAfter;  // after 0.5 s of real time
    } cases[] = {{0.0f, 0.0f, 0.5f}, {0.5f, 0.25f, 0.5f}, {2.0f, 1.0f, 0.5f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.timeScale);
        Holder* scaled = MakeHolder();
        Holder* unscaled = MakeHolder();
        tweens().Play(Make(scaled, 1, 1.0f));
        auto u = Make(unscaled, 1, 1.0f);
        u->SetUpdateUnscaled(true);
        tweens().Play(u);
        world().timeScale = k.timeScale;
        StepSeconds(0.5f);
        // The world is shared by the cases. With the scale back at 1, the 20 steps below give even
        // the tween that stood still at scale 0 time to finish.
        world().timeScale = 1;
        EXPECT_NEAR(scaled->value, k.scaledAfter, 1e-4);
        EXPECT_NEAR(unscaled->value, k.unscaledAfter, 1e-4);
        Step(20);
    }
}

TEST_F(TweenTest, TweensWithoutAnEaseTakeTheManagersDefault) {
    EXPECT_EQ(tweens().defaultEase, Ease::OutQuad);
    // Halfway through, OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InQuad gives 0.5 * 0.5 = 0.25. In
    // the last row the tween's own Linear wins over the manager's InQuad.
    struct Case {
        Ease managerDefault;
        Ease own;
        float half;
    } cases[] = {{Ease::OutQuad, Ease::Unset, 0.75f},
                 {Ease::InQuad, Ease::Unset, 0.25f},
                 {Ease::InQuad, Ease::Linear, 0.5f}};
    for (const auto& k : cases) {
        tweens().defaultEase = k.managerDefault;
        Holder* h = MakeHolder();
        auto t = Make(h, 1, 1.0f);
        if (k.own != Ease::Unset) t->SetEase(k.own);
        tweens().Play(t);
        StepSeconds(0.5f);
        EXPECT_NEAR(h->value, k.half, 1e-4) << static_cast<int>(k.managerDefault);
    }
}

TEST_F(TweenTest, SequencePlacesItemsOnOneTimeline) {
    tweens().defaultEase = Ease::Linear;
    Holder *x = MakeHolder(), *y = MakeHolder(), *z = MakeHolder();
    std::vector<std::string> notes;
    auto note = [&](const char* what) {
        // The frame number is read when the callback runs, not when it is made. `what` is kept as
        // a pointer, which is fine for the string literals passed here.
        return
            [&notes, what, this] { notes.push_back(what + std::to_string(world().frameCount())); };
    };
    auto seq = tweens().NewSequence();
    // x runs from 0 to 0.2 s and y joins it at 0 but lasts until 0.4 s, so the next append lands
    // at 0.4. Inserting z at 0.1 does not move the end, and the interval then takes it to 0.6.
    seq->Append(Make(x, 1, 0.2f))
        .Join(Make(y, 1, 0.4f))
        .AppendCallback(note("joined end @"))
        .Insert(0.1f, Make(z, 1, 0.1f))
        .AppendInterval(0.2f)
        .AppendCallback(note("end @"));
    seq->OnComplete(note("complete @"));
    EXPECT_NEAR(seq->Duration(), 0.6f, 1e-6);

    // One row per frame of 0.1 s. In frame 1 the timeline stands at 0.1 s, just where z begins, so
    // z is still 0; one frame later it is done.
    struct Row {
        float x, y, z;
    } rows[] = {{0.5f, 0.25f, 0}, {1, 0.5f, 1}, {1, 0.75f, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    for (const auto& r : rows) {
        Step();
        SCOPED_TRACE(world().frameCount());
        EXPECT_NEAR(x->value, r.x, 1e-4);
        EXPECT_NEAR(y->value, r.y, 1e-4);
        EXPECT_NEAR(z->value, r.z, 1e-4);
    }
    // The extra frames would bring out a callback that ran twice. In frame 6 the callback at the
    // very end must come before the completion.
    Step(5);
    EXPECT_EQ(notes, (std::vector<std::string>{"joined end @4", "end @6", "complete @6"}));
}

// Summed float intervals and summed float frame steps miss each other by a hair.
TEST_F(TweenTest, ASequenceCallbackRunsInTheFrameItsTimeIsReachedByFloatSteps) {
    // Three intervals of 0.3 s put the callback at 0.9 s, which steps of 0.1 s reach in frame 9.
    // Comparing the two float sums strictly could make it a frame late.
    struct Case {
        float dt;
        float interval;
        int intervals;  // before the callback
        float after;    // the interval after it
        long frame;
    } cases[] = {{0.7f, 0.7f, 1, 1.0f, 1}, {0.1f, 0.3f, 3, 2.0f, 9}, {0.05f, 0.15f, 3, 1.0f, 9}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dt);
        Remake({});
        dt = k.dt;
        long base = world().frameCount();
        std::vector<long> frames;
        auto s = tweens().NewSequence();
        for (int i = 0; i < k.intervals; ++i) s->AppendInterval(k.interval);
        s->AppendCallback([&] { frames.push_back(world().frameCount() - base); });
        // Keeps the callback away from the end of the sequence, so that finishing the sequence
        // cannot be what runs it.
        s->AppendInterval(k.after);
        // Runs half a second past the expected frame, so a late or repeated call also shows in the
        // list.
        StepSeconds(k.dt * static_cast<float>(k.frame) + 0.5f);
        EXPECT_EQ(frames, std::vector<long>{k.frame});
    }
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    tweens().defaultEase = Ease::Linear;
    // One pass takes 0.4 s, so 0.6 s is halfway through the second. Restart and Yoyo both give 0.5
    // there and differ at the end: after two passes Restart stands at 1 and Yoyo is back at 0,
    // while a third pass takes Yoyo to 1 again. A count of -1 never completes: 4.2 s is ten passes
    // and a half.
    struct Case {
        LoopType type;
        int loops;
        float at;
        float value;
        bool complete;
    } cases[] = {
        {LoopType::Restart, 2, 0.2f, 0.5f, false},  {LoopType::Restart, 2, 0.6f, 0.5f, false},
        {LoopType::Restart, 2, 0.8f, 1.0f, true},   {LoopType::Yoyo, 2, 0.6f, 0.5f, false},
        {LoopType::Yoyo, 2, 0.8f, 0.0f, true},      {LoopType::Yoyo, 3, 1.2f, 1.0f, true},
        {LoopType::Restart, -1, 4.2f, 0.5f, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.type == LoopType::Yoyo ? "yoyo " : "restart ")
                                        << k.loops << " at " << k.at);
        Remake({});
        // The manager belongs to the world, so its default has to be set again after Remake.
        tweens().defaultEase = Ease::Linear;
        Holder* h = MakeHolder();
        auto t = Make(h, 1, 0.4f);
        int completions = 0;
        t->SetLoops(k.loops, k.type).OnComplete([&] { ++completions; });
        tweens().Play(t);
        StepSeconds(k.at);
        EXPECT_NEAR(h->value, k.value, 1e-4);
        EXPECT_EQ(completions, k.complete ? 1 : 0);
    }
}

TEST_F(TweenTest, LoopedSequenceReplaysItsTweensAndCallbacksEachPass) {
    tweens().defaultEase = Ease::Linear;
    Holder* h = MakeHolder();
    int ends = 0, completions = 0;
    auto seq = tweens().NewSequence();
    seq->Append(Make(h, 1, 0.2f)).AppendCallback([&] { ++ends; });
    // One pass lasts 0.2 s. At 0.3 s the second is halfway, with one callback behind it, and the
    // sequence's completion comes once, after both passes.
    seq->SetLoops(2).OnComplete([&] { ++completions; });
    StepSeconds(0.3f);
    EXPECT_NEAR(h->value, 0.5f, 1e-4);  // the second pass plays the tween again
    EXPECT_EQ(ends, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(h->value, 1.0f);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
    tweens().defaultEase = Ease::Linear;
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        Holder* h = MakeHolder();
        auto t = Make(h, 1, 1.0f);
        int completions = 0, kills = 0;
        t->OnComplete([&] { ++completions; });
        t->OnKill([&] { ++kills; });
        tweens().Play(t);
        StepSeconds(0.5f);
        t->Kill(complete);
        // A second Kill on an ended tween must do nothing, or the counts below would be 2.
        t->Kill(complete);
        StepSeconds(1.0f);
        EXPECT_NEAR(h->value, complete ? 1.0f : 0.5f, 1e-4);
        EXPECT_EQ(completions, complete ? 1 : 0);
        // Kill(true) jumps to the end value and counts as a completion, so OnComplete runs and
        // OnKill does not. Kill(false) is the reverse and leaves the value where it stood.
        EXPECT_EQ(kills, complete ? 0 : 1);
        EXPECT_FALSE(t->IsActive());
    }
    EXPECT_EQ(tweens().activeCount(), 0u);
    // Clearing the manager kills what plays, so whoever waits on a tween hears of its end.
    int kills = 0;
    tweens().Play(Make(MakeHolder(), 1, 1.0f));
    // The sequence is empty, but no step comes before Clear, so it has had no chance to complete
    // by itself.
    tweens().NewSequence()->OnKill([&] { ++kills; });
    tweens().Clear();
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, TweenDiesWithItsTargetWithoutItsCallback) {
    struct Case {
        const char* name;
        bool inSequence;
        bool wholeObject;
    } cases[] = {{"alone, object destroyed", false, true},
                 {"alone, component destroyed", false, false},
                 {"in a sequence", true, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Holder* h = MakeHolder();
        int completions = 0, kills = 0;
        auto playing = Make(h, 1, 0.4f);
        auto later = Make(h, 0, 0.2f);  // not started when its target goes
        playing->OnComplete([&] { ++completions; });
        later->OnComplete([&] { ++completions; });
        playing->OnKill([&] { ++kills; });
        later->OnKill([&] { ++kills; });
        std::shared_ptr<Engine::Sequence> seq;
        if (k.inSequence) {
            seq = tweens().NewSequence();
            // `playing` ends at 0.4 s and `later` starts at 0.6 s, so after the two steps below
            // one is halfway and the other has not begun.
            seq->Join(playing).Insert(0.6f, later);
        } else {
            tweens().Play(playing);
            // The delay gives the same start time as the sequence case, so the checks below hold
            // for both.
            later->SetDelay(0.6f);
            tweens().Play(later);
        }
        Step(2);
        if (k.wholeObject)
            world().Destroy(&h->gameObject());
        else
            world().Destroy(h);
        Step(10);
        EXPECT_EQ(completions, 0);
        // The tween that had not started is killed too, and its owner hears of it through OnKill.
        EXPECT_EQ(kills, 2);
        EXPECT_FALSE(playing->IsActive());
        // Losing its items does not kill the sequence: it still runs to its end and completes.
        EXPECT_TRUE(!seq || seq->IsComplete());
    }
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, FadeCoversAtHalfASecondAndClearsAtOne) {
    // The step sizes include ones such as 1/30 whose float sums need not hit 0.5 exactly. The
    // alpha is compared exactly all the same, so the cover must be full in the very frame that
    // reaches half a second.
    for (float step : {0.1f, 0.05f, 0.02f, 1.0f / 30, 1.0f / 60}) {
        SCOPED_TRACE(step);
        Remake({});
        dt = step;
        auto* image = Make("Fade")->AddComponent<Engine::Image>();
        image->SetAlpha(0);
        bool cleared = false;
        auto seq = tweens().NewSequence();
        seq->Append(Engine::MakeFade(image, 1, 0.5f))
            .Append(Engine::MakeFade(image, 0, 0.5f))
            .OnComplete([&] { cleared = true; });
        StepSeconds(0.5f);
        EXPECT_EQ(image->alpha(), 1.0f);
        EXPECT_FALSE(cleared);
        StepSeconds(0.5f);
        EXPECT_EQ(image->alpha(), 0.0f);
        EXPECT_TRUE(cleared);
    }
}

// Runs one hook from its start, update or late update, once.
struct Starter : Engine::Component {
    Starter() { SetUpdates(Engine::Updates::Both); }
    std::function<void()> start, update, late;
    void Start() override { Once(start); }
    void Update() override { Once(update); }
    void LateUpdate() override { Once(late); }
    static void Once(std::function<void()>& fn) {
        // The hook is emptied before it is called, so it runs once, and a new hook set from inside
        // the call would not be wiped out.
        if (fn) std::exchange(fn, nullptr)();
    }
};

TEST_F(TweenTest, ATweenPlayedDuringAFrameStartsInTheNextFramesTweenStep) {
    tweens().defaultEase = Ease::Linear;
    using Play = std::function<void()>;
    // `afterFrame1` is 0.1 just for the tween played before the frame, which gets frame 1's tween
    // step. One played during frame 1 must still stand at 0 afterwards.
    struct Case {
        const char* name;
        std::function<void(Starter&, Play)> arrange;  // plays the tween in frame 1, or before it
        float afterFrame1;
    } cases[] = {
        {"before the frame", [](Starter&, Play play) { play(); }, 0.1f},
        {"from a start", [](Starter& s, Play play) { s.start = play; }, 0.0f},
        {"from an update", [](Starter& s, Play play) { s.update = play; }, 0.0f},
        {"from a late update", [](Starter& s, Play play) { s.late = play; }, 0.0f},
        {"from a delayed action",
         [this](Starter& s, Play play) { world().scheduler().NextFrame(&s, play); }, 0.0f},
        {"from a tween's callback",
         [this](Starter&, Play play) {
             // The callback sits at time zero, so it runs inside frame 1's tween step. The tween
             // it plays must not be advanced by the step that is still going on.
             auto now = tweens().NewSequence();
             now->AppendCallback(play);
         },
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Holder* h = MakeHolder();
        auto* starter = Make("starter")->AddComponent<Starter>();
        auto t = Make(h, 1, 1.0f);
        // The copy of `t` in the hook keeps the tween alive until it is played.
        c.arrange(*starter, [this, t] { tweens().Play(t); });
        Step();
        EXPECT_NEAR(h->value, c.afterFrame1, 1e-5);
        Step();
        // Exactly one step of 0.1 more, so neither a skipped frame nor a double advance gets
        // through.
        EXPECT_NEAR(h->value, c.afterFrame1 + 0.1f, 1e-5);
        // Lets the 1 s tween finish before the next case, as the world is not remade.
        Step(10);
    }
}

}  // namespace
