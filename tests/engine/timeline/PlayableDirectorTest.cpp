/*
 * Directors play timelines made of recording clips, and the tests compare the lines those clips
 * write when the play head enters or leaves them. The director calls a behaviour's play and pause
 * hooks, which append to one list shared through Told(). The fixture empties that list at its
 * start, and TakeTold empties it at each check, so a check sees what happened since the one
 * before. The last test leaves playback aside and loads timelines from JSON, where the registered
 * type names connect the text to the classes here.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Registry.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Engine::ClipChange;
using Engine::PlayableDirector;

// What the recording clips were told, as "play 0 HeadEntered@1.0".
std::vector<std::string>& Told() {
    // The list is static because the behaviours are created from clip assets and are handed no
    // reference to the test.
    static std::vector<std::string> told;
    return told;
}

const char* Name(ClipChange c) {
    switch (c) {
        case ClipChange::HeadEntered:
            return "HeadEntered";
        case ClipChange::HeadLeftAtEnd:
            return "HeadLeftAtEnd";
        case ClipChange::HeadLeftBackward:
            return "HeadLeftBackward";
        case ClipChange::DirectorPlayed:
            return "DirectorPlayed";
        case ClipChange::DirectorPaused:
            return "DirectorPaused";
        case ClipChange::DirectorStopped:
            return "DirectorStopped";
    }
    // Reached just for a value outside the enumerators above.
    return "?";
}

struct RecordBehaviour : Engine::PlayableBehaviour {
    void Record(const char* what, const Engine::Playable& p, const Engine::FrameInfo& i) {
        char time[32];
        std::snprintf(time, sizeof time, "@%.1f", i.time);
        // The clip is named by its start cut to a whole number, so 2.5 is written as 2 and 0.6 as
        // 0. Clips in one test need starts that differ in their whole part to be told apart.
        Told().push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.start())) +
                         " " + Name(i.change) + time);
    }
    void OnBehaviourPlay(Engine::Playable& p, const Engine::FrameInfo& i) override {
        Record("play", p, i);
    }
    void OnBehaviourPause(Engine::Playable& p, const Engine::FrameInfo& i) override {
        Record("pause", p, i);
    }
};

struct RecordClip : Engine::PlayableAsset {
    std::unique_ptr<Engine::PlayableBehaviour> CreatePlayable(Engine::PlayableGraph&,
                                                              Engine::GameObject&) override {
        return std::make_unique<RecordBehaviour>();
    }
};
// It inherits from RecordClip, so it would pass a test for that base. This is why the track below
// looks for OtherClip itself and refuses it.
struct OtherClip : RecordClip {};
// Takes recording clips only.
struct RecordTrack : Engine::TrackAsset {
    bool Accepts(const Engine::PlayableAsset& c) const override {
        return dynamic_cast<const OtherClip*>(&c) == nullptr;
    }
};
// These names are what "type" holds in the JSON of the loading test, so a change here has to be
// made there too.
ENGINE_REGISTER_ASSET(RecordClip, "Test.RecordClip");
ENGINE_REGISTER_ASSET(OtherClip, "Test.OtherClip");
ENGINE_REGISTER_ASSET(RecordTrack, "Test.RecordTrack");

class PlayableDirectorTest : public TestSupport::TestWorld {
  protected:
    PlayableDirectorTest() {
        Told().clear();
        // Half seconds are exact in binary, so head times can be compared for equality after
        // several frames.
        dt = 0.5f;
    }
    // A stopped director over one track of recording clips, each {start, duration}.
    PlayableDirector* Make(std::vector<std::pair<double, double>> clips) {
        auto timeline = std::make_shared<Engine::TimelineAsset>();
        auto track = std::make_shared<RecordTrack>();
        for (auto [start, duration] : clips)
            track->clips.push_back(
                {std::make_shared<RecordClip>(), "Test.RecordClip", start, duration});
        timeline->tracks.push_back(track);
        // The qualifier is needed because this class's own Make hides the one of the base that
        // creates objects.
        auto* d = TestWorld::Make("Director")->AddComponent<PlayableDirector>();
        d->SetPlayableAsset(timeline);
        return d;
    }
    // The exchange returns the lines and leaves an empty list in one step.
    std::vector<std::string> TakeTold() { return std::exchange(Told(), {}); }
};

using Lines = std::vector<std::string>;

// A clip covers its start but not its end: the clip {1, 1} is entered at 1.0 and left at 2.0. When
// the head reaches the timeline's end at 3.0, the last clip hears HeadLeftAtEnd, not
// DirectorStopped, and the director then stops with its time back at 0.
TEST_F(PlayableDirectorTest, ClipsAreToldWhenTheHeadEntersAndLeavesThemOnGameTime) {
    PlayableDirector* d = Make({{1, 1}, {2.5, 0.5}});
    d->Play();
    Step(2);  // 0.5, 1.0
    EXPECT_EQ(TakeTold(), Lines{"play 1 HeadEntered@1.0"});
    world().timeScale = 0;
    Step(4);
    EXPECT_EQ(d->time(), 1.0) << "game time stood still";
    world().timeScale = 1;
    Step(2);  // 1.5, 2.0
    EXPECT_EQ(TakeTold(), Lines{"pause 1 HeadLeftAtEnd@2.0"});
    Step(2);  // 2.5, 3.0: the timeline's end
    EXPECT_EQ(TakeTold(), (Lines{"play 2 HeadEntered@2.5", "pause 2 HeadLeftAtEnd@3.0"}));
    EXPECT_EQ(d->state(), PlayableDirector::PlayState::Stopped);
    EXPECT_EQ(d->time(), 0.0);
}

// The clip lies between 0.6 and 0.8 while the head goes from 0.5 to 1.0, so no frame lands inside
// it. Both notices come in that frame and carry the head's time, 1.0. The second clip stretches
// the timeline to 6 s, which keeps the head well short of the end.
TEST_F(PlayableDirectorTest, AClipCrossedWithinOneFrameIsStillEnteredAndLeft) {
    PlayableDirector* d = Make({{0.6, 0.2}, {5, 1}});
    d->Play();
    Step();  // 0.5
    Step();  // 1.0: past the whole first clip
    EXPECT_EQ(TakeTold(), (Lines{"play 0 HeadEntered@1.0", "pause 0 HeadLeftAtEnd@1.0"}));
}

TEST_F(PlayableDirectorTest, PauseStopAndDestroyTellTheClipsUnderTheHeadWhy) {
    PlayableDirector* d = Make({{0, 2}, {3, 1}});
    d->Play();
    // The head already stands in the clip when play begins, so the reason given is DirectorPlayed
    // and not HeadEntered.
    EXPECT_EQ(TakeTold(), Lines{"play 0 DirectorPlayed@0.0"});
    Step();
    d->Pause();
    Step(4);
    EXPECT_EQ(d->time(), 0.5);
    d->Resume();
    EXPECT_EQ(TakeTold(), (Lines{"pause 0 DirectorPaused@0.5", "play 0 DirectorPlayed@0.5"}));
    // The clip is told the time at which the director stopped, 0.5, although time() reads 0
    // afterwards.
    d->Stop();
    EXPECT_EQ(TakeTold(), Lines{"pause 0 DirectorStopped@0.5"});
    EXPECT_EQ(d->time(), 0.0);

    d->Play();
    // Throws away the line from Play, so that the next check holds just what the destruction
    // causes.
    TakeTold();
    world().Destroy(&d->gameObject());
    Step();
    EXPECT_EQ(TakeTold(), Lines{"pause 0 DirectorStopped@0.0"});
}

// A jump tells the clip being left before the one being entered, both with the new time. Going
// from 3.2 back to 0.2 passes over the clip at 1 without telling it anything, unlike a clip
// crossed while playing forward. The head placed at -4 is held at 0, where there is no clip.
TEST_F(PlayableDirectorTest, PuttingTheHeadElsewhereMovesTheClipsAtOnce) {
    PlayableDirector* d = Make({{1, 1}, {3, 1}});
    d->Play();
    d->SetTime(1.5);
    d->SetTime(3.2);
    d->SetTime(0.2);
    d->SetTime(-4);
    EXPECT_EQ(d->time(), 0.0) << "never below 0";
    EXPECT_EQ(TakeTold(), (Lines{"play 1 HeadEntered@1.5", "pause 1 HeadLeftAtEnd@3.2",
                                 "play 3 HeadEntered@3.2", "pause 3 HeadLeftBackward@0.2"}));
    d->Pause();
    // The head lands inside the first clip, yet no line is written because the director is paused.
    d->SetTime(1.5);
    EXPECT_TRUE(TakeTold().empty()) << "a paused director tells nothing";
}

TEST(TimelineAssetData, ClipsLoadByTypeAndBadContentNamesTheClip) {
    TestSupport::TempFolder res;
    res.Write("timelines/Good.json", R"({"type": "TimelineAsset", "fields": {"tracks": [
        {"type": "Test.RecordTrack", "clips": [{"type": "Test.RecordClip", "start": 1,
                                                "duration": 2.5}]}]}})");
    // Each row holds the JSON of a track list and a piece of the message its loading has to
    // produce. The rows cover a clip its track refuses, unknown types, a zero or absent duration
    // and unknown keys.
    struct Case {
        const char* tracks;
        const char* error;
    };
    const Case bad[] = {
        {R"([{"type": "Test.RecordTrack", "clips": [{"type": "Test.OtherClip", "start": 0,
             "duration": 1}]}])",
         "does not take clips"},
        {R"([{"type": "Test.RecordTrack", "clips": [{"type": "Nope", "start": 0, "duration": 1}]}])",
         "is no clip type"},
        {R"([{"type": "Test.RecordTrack", "clips": [{"type": "Test.RecordClip", "start": 0,
             "duration": 0}]}])",
         "lasts more than 0"},
        {R"([{"type": "Test.RecordTrack", "clips": [{"type": "Test.RecordClip", "start": 0}]}])",
         "\"duration\" must be"},
        {R"([{"type": "Test.RecordClip"}])", "is no track type"},
        {R"([{"type": "Test.RecordTrack", "colour": "red"}])", "unknown key \"colour\""},
        {R"([{"type": "Test.RecordTrack", "clips": [{"type": "Test.RecordClip", "start": 0,
             "duration": 1, "speed": 2}]}])",
         "unknown key \"speed\""},
    };
    // The row's index becomes part of the file name, and the loading loop below builds the same
    // names from it.
    for (size_t i = 0; i < std::size(bad); ++i)
        res.Write("timelines/Bad" + std::to_string(i) + ".json",
                  std::string(R"({"type": "TimelineAsset", "fields": {"tracks": )") +
                      bad[i].tracks + "}}");
    Engine::World world({res.path()});
    auto good = world.resources().Load<Engine::TimelineAsset>("timelines/Good");
    ASSERT_TRUE(good);
    // An assertion that ends the test, because the next line indexes the first track.
    ASSERT_EQ(good->tracks.size(), 1u);
    EXPECT_EQ(good->tracks[0]->clips.at(0).start, 1.0);
    // The timeline lasts until its last clip ends: 1 + 2.5 = 3.5.
    EXPECT_EQ(good->duration(), 3.5);
    for (size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(bad[i].error);
        try {
            world.resources().LoadAsset("timelines/Bad" + std::to_string(i));
            // Reached when the bad file loads without an exception. It marks the failure but lets
            // the remaining rows run.
            ADD_FAILURE() << "loaded";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(bad[i].error), std::string::npos) << e.what();
        }
    }
}

}  // namespace
