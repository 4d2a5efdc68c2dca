/*
 * Checks audio sources through the events they record, since nothing here listens to real sound.
 * The fixture writes two small clips to a temporary resource folder and builds the world on it.
 * Tests then play clips through a source, step the world, and read back the event list and the
 * playing state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Engine::AudioEvent;
using Kind = Engine::AudioEvent::Kind;

struct AudioSourceTest : TestSupport::TestWorld {
    TestSupport::TempFolder res;
    AudioSourceTest() {
        res.Write("Audio/PickUp.json", R"({"type": "AudioClip", "fields": {"length": 0.5}})");
        res.Write("Audio/Bgm.json", R"({"type": "AudioClip", "fields": {"length": 2}})");
        // The world is made anew so that its resources come from the folder just filled.
        Remake(Engine::WorldOptions{res.path()});
    }
    std::shared_ptr<Engine::AudioClip> Clip(const std::string& key) {
        return world().resources().Load<Engine::AudioClip>(key);
    }
    Engine::AudioSource* Source() {
        auto* s = Make("Sound")->AddComponent<Engine::AudioSource>();
        // Off, so that each recorded event comes from a call the test makes.
        s->playOnAwake = false;
        return s;
    }
    const std::vector<AudioEvent>& events() { return Engine::Audio::Of(world()).events(); }
};

TEST_F(AudioSourceTest, OneShotsOverlapAndRecordTheirVolume) {
    Engine::AudioSource* s = Source();
    s->volume = 0.8f;
    s->PlayOneShot(Clip("Audio/PickUp"));
    s->PlayOneShot(Clip("Audio/PickUp"), 0.5f);
    s->PlayOneShot(nullptr);  // a missing clip plays nothing
    s->mute = true;
    s->PlayOneShot(Clip("Audio/PickUp"));
    // Four calls leave three events: the null clip records none, while the muted shot is recorded
    // as not audible and is left out of PlayedOneShots below.
    ASSERT_EQ(events().size(), 3u);
    EXPECT_EQ(events()[0].clip, "Audio/PickUp");
    EXPECT_EQ(events()[0].source, "Sound");
    // The shot's scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(events()[1].volume, 0.4f);
    EXPECT_FALSE(events()[2].audible);
    EXPECT_EQ(Engine::Audio::Of(world()).PlayedOneShots(),
              (std::vector<std::string>{"Audio/PickUp", "Audio/PickUp"}));
}

TEST_F(AudioSourceTest, MusicPlaysForItsLengthOnRealTimeOrLoopsUntilStopped) {
    Engine::AudioSource* s = Source();
    s->clip = Clip("Audio/Bgm");
    world().timeScale = 0;  // sound ignores the time scale
    s->Play();
    // The clip lasts 2 s, so it still plays at 1.9 s and has ended by 2.1 s.
    StepSeconds(1.9f);
    EXPECT_TRUE(s->isPlaying());
    StepSeconds(0.2f);
    EXPECT_FALSE(s->isPlaying());

    s->loop = true;
    s->Play();
    // Five times the clip's length, so only looping can keep it playing.
    StepSeconds(10);
    EXPECT_TRUE(s->isPlaying());
    s->gameObject().SetActive(false);  // deactivating stops it
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(events().back().kind, Kind::Stop);
    s->Play();  // nothing plays while inactive
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipFromSceneData) {
    Engine::Template t{"scenes/stage",
                       nlohmann::ordered_json::parse(R"({"name": "BGM", "components": [
        {"type": "AudioSource", "clip": {"asset": "Audio/Bgm"}, "loop": true, "volume": 0.3}]})")};
    // No Play call here: instantiating the template is enough to start the clip, with the loop and
    // volume from its data.
    auto* s = Engine::Instantiate(world(), t)->GetComponent<Engine::AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].kind, Kind::Play);
    EXPECT_TRUE(events()[0].loop);
    EXPECT_FLOAT_EQ(events()[0].volume, 0.3f);
}

}  // namespace
