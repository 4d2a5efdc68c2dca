// The loop track on the engine's sequencer: LoopTrack, LoopClip, LoopBehaviour and WaitTimeline.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneLoader.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/foundation/LoopBehaviour.h"
#include "game/foundation/LoopClip.h"
#include "game/foundation/LoopTrack.h"
#include "game/foundation/WaitTimeline.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Engine::PlayableDirector;

class LoopTrackTest : public TestSupport::TestWorld {
  protected:
    LoopTrackTest() {
        // Loops over [1, 2) and [4, 5) of a five-second sequence.
        res.Write("timelines/Idle.json", R"({"type": "TimelineAsset", "fields": {"tracks": [
            {"type": "LoopTrack", "clips": [{"type": "LoopClip", "start": 1, "duration": 1},
                                            {"type": "LoopClip", "start": 4, "duration": 1}]}]}})");
        // The world is rebuilt on the folder once the timeline has been written there.
        Remake({res.path()});
        // A quarter second is exact in binary, so steps add up without rounding: six of them give
        // exactly 1.5, which the pause test compares with plain equality.
        dt = 0.25f;
    }
    // A playing director over the idle timeline, with a WaitTimeline beside it or not.
    PlayableDirector* Spawn(bool withWait) {
        // The component list decides the behaviour under test: a WaitTimeline on the director's
        // own object is what lets a loop be released.
        Engine::Json components = Engine::Json::array();
        if (withWait) components.push_back({{"type", "WaitTimeline"}});
        components.push_back(
            {{"type", "PlayableDirector"}, {"playableAsset", {{"asset", "timelines/Idle"}}}});
        Engine::Template t{"test", {{"name", "Sequence"}, {"components", components}}};
        return Engine::Instantiate(world(), t)->GetComponent<PlayableDirector>();
    }
    WaitTimeline* Wait(PlayableDirector* d) { return d->gameObject().GetComponent<WaitTimeline>(); }

    TestSupport::TempFolder res;
};

TEST_F(LoopTrackTest, WithoutAWaitTimelineTheClipLoopsForEver) {
    PlayableDirector* d = Spawn(false);
    double highest = 0;
    // 400 steps of 0.25 s are 100 s, far beyond the five-second sequence. The highest time is
    // tracked at each step, since the final time alone could hide a moment outside the clip.
    for (int i = 0; i < 400; ++i) {
        Step();
        highest = std::max(highest, d->time());
    }
    EXPECT_EQ(d->state(), PlayableDirector::PlayState::Playing);
    EXPECT_LT(highest, 2.0);
    EXPECT_GE(d->time(), 1.0);
}

TEST_F(LoopTrackTest, ATriggerLetsTheHeadPassOneClipEndAndIsSpentThere) {
    PlayableDirector* d = Spawn(true);
    StepSeconds(3.0f);
    EXPECT_GE(d->time(), 1.0);
    EXPECT_LT(d->time(), 2.0) << "still looping";
    // Set while the head is inside the first clip and used up when it next reaches 2.0. The second
    // clip then finds no trigger and turns the head back from 5.0 to 4.0.
    Wait(d)->SetTrigger(true);
    StepSeconds(1.5f);
    EXPECT_GE(d->time(), 2.0) << "passed the first clip";
    EXPECT_FALSE(Wait(d)->trigger());
    StepSeconds(5.0f);
    EXPECT_GE(d->time(), 4.0);
    EXPECT_LT(d->time(), 5.0) << "the second clip holds it again";
}

TEST_F(LoopTrackTest, EachPassKeepsItsOvershootAndAVeryLongFrameLandsInsideTheClip) {
    PlayableDirector* d = Spawn(false);
    dt = 0.3f;
    Step(6);  // 1.8
    Step();   // 2.1: back by one length to 1.1
    EXPECT_NEAR(d->time(), 1.1, 1e-6);
    // From 1.1 the head reaches 4.6. Taking off one length would leave 3.6, outside the loop, so
    // only the remainder of 0.6 is kept beyond the clip's start at 1.
    dt = 3.5f;
    Step();  // 4.6 less one length is still past the clip: 1 + 0.6
    EXPECT_NEAR(d->time(), 1.6, 1e-6);
}

TEST_F(LoopTrackTest, PausingOrStoppingTheDirectorNeitherRewindsNorSpendsTheTrigger) {
    PlayableDirector* d = Spawn(true);
    StepSeconds(1.5f);
    Wait(d)->SetTrigger(true);
    // Pausing and stopping also interrupt the clip, but only the head leaving at the clip's end
    // may rewind it or spend the trigger.
    d->Pause();
    EXPECT_EQ(d->time(), 1.5);
    d->Resume();
    d->Stop();
    EXPECT_TRUE(Wait(d)->trigger());
    d->Play();
    // Without the trigger the head would still be circling below 2.0 by now.
    StepSeconds(2.5f);
    EXPECT_GE(d->time(), 2.0) << "the kept trigger released the loop";
    EXPECT_FALSE(Wait(d)->trigger());
}

TEST_F(LoopTrackTest, AClipEndReportedEarlyNeverPutsTheHeadBelowZero) {
    PlayableDirector* d = Make("Director")->AddComponent<PlayableDirector>();
    d->SetTime(0.5);
    LoopBehaviour loop;
    loop.director = d;
    Engine::Playable clip(0, 2, nullptr);
    // The head is at 0.5 and the clip is 2 long, so stepping back a full length would give -1.5;
    // the result is held at 0.
    loop.OnBehaviourPause(clip, {Engine::ClipChange::HeadLeftAtEnd, 0.5});
    EXPECT_EQ(d->time(), 0.0);

    // The behaviour outlives its director here. After the step has completed the destruction, the
    // same call must find no director and do nothing.
    world().Destroy(&d->gameObject());
    Step();
    loop.OnBehaviourPause(clip, {Engine::ClipChange::HeadLeftAtEnd, 0.5});  // no director: nothing
}

TEST_F(LoopTrackTest, TheTrackTakesLoopClipsOnly) {
    // The clip's type is one the loader knows, but the track refuses it, so the mistake shows when
    // the asset is loaded and not during play.
    res.Write("timelines/Mixed.json", R"({"type": "TimelineAsset", "fields": {"tracks": [
        {"type": "LoopTrack", "clips": [{"type": "TimelineAsset", "start": 0, "duration": 1}]}]}})");
    EXPECT_THROW(world().resources().LoadAsset("timelines/Mixed"), Engine::ContentError);
    EXPECT_TRUE(LoopTrack().Accepts(LoopClip()));
}

}  // namespace
