// The window's sound on SDL's dummy audio device: the engine's audio sink, fed the bundled clips
// as they are recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/audio/AudioPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/storage/FileRead.h"
#include "support/BadFiles.h"
#include "support/TempFolder.h"

namespace {

using Kind = Engine::AudioEvent::Kind;

class AudioPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void Record(Kind kind, const std::string& clip, const std::string& source, bool audible = true,
                bool loop = false) {
        Engine::Audio::Of(world).Record({kind, clip, source, 0.5f, audible, loop});
    }

    Engine::World world;
};

TEST_F(AudioPlayerTest, SoundsEachAudibleEntryOnce) {
    Desktop::AudioPlayer player(world);
    ASSERT_TRUE(player.open());
    Record(Kind::OneShot, "sounds/Clear", "Sound");
    Record(Kind::OneShot, "sounds/Clear", "Sound", false);  // a muted source
    EXPECT_EQ(player.PlayingChannels(), 1);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(player.sounded(), 1) << "nothing sounds twice";
    Record(Kind::OneShot, "sounds/NoSuchClip", "Sound");
    EXPECT_EQ(player.sounded(), 1);
    EXPECT_FALSE(world.log().lines().empty()) << "a clip that does not load is said";
}

TEST_F(AudioPlayerTest, MusicPlaysUntilItsSourceStopsIt) {
    Desktop::AudioPlayer player(world);
    Record(Kind::Play, "sounds/BGM_Stage", "Music", true, true);
    EXPECT_TRUE(player.SourcePlaying("Music"));
    Record(Kind::OneShot, "sounds/Click", "Sound");
    Record(Kind::Stop, "sounds/BGM_Stage", "Music");
    EXPECT_FALSE(player.SourcePlaying("Music"));
    // Played again, it starts over on one channel, not beside the old one.
    Record(Kind::Play, "sounds/BGM_Stage", "Music", true, true);
    Record(Kind::Play, "sounds/BGM_Stage", "Music", true, true);
    EXPECT_TRUE(player.SourcePlaying("Music"));
    EXPECT_LE(player.PlayingChannels(), 2);
    Record(Kind::Play, "sounds/BGM_Stage", "Music", false, true);  // muted
    EXPECT_FALSE(player.SourcePlaying("Music"));
}

// Equal entries in one frame (same clip, source and time) are two sounds, and the record dropping
// its oldest entries loses none.
TEST_F(AudioPlayerTest, SoundsEveryEntryWhateverTheRecordKeeps) {
    Record(Kind::OneShot, "sounds/Click", "Sound");  // before the device opened: past
    int audible = 0;
    {
        Desktop::AudioPlayer player(world);
        for (int frame = 0; frame < 200; ++frame) {
            for (int i = 0; i < 6; ++i) {
                Record(Kind::OneShot, "sounds/Click", "Sound", i < 2);
                audible += i < 2;
            }
            world.Step(1.0f / 60.0f);
        }
        EXPECT_LT(Engine::Audio::Of(world).events().size(), 1200u) << "the record dropped some";
        EXPECT_EQ(player.sounded(), audible);
    }
    Record(Kind::OneShot, "sounds/Click", "Sound");  // the player is gone: nothing calls it
    EXPECT_EQ(Engine::Audio::Of(world).events().back().clip, "sounds/Click");
}

TEST_F(AudioPlayerTest, WithoutADeviceTheGameRunsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Desktop::AudioPlayer player(world);
    EXPECT_FALSE(player.open());
    Record(Kind::OneShot, "sounds/Click", "Sound");
    EXPECT_EQ(player.sounded(), 0);
    EXPECT_EQ(world.log().lines().size(), 1u);
}

// A sound file in a bad state leaves its clip silent after one line saying what the file is.
TEST(AudioPlayerFiles, ASoundFileThatCannotBeReadLeavesItsClipSilent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TestSupport::TempFolder folder;
    std::filesystem::create_directories(folder / "sounds");
    std::vector<std::pair<std::string, std::string>> expected;  // clip, what its file is
    int n = 0;
    for (const TestSupport::BadFile& bad : TestSupport::BadFiles()) {
        const std::string clip = "Bad" + std::to_string(++n);
        bad.plant(folder / ("sounds/" + clip + ".wav"), Engine::kMaxSoundFileBytes);
        expected.emplace_back(clip, bad.name);
    }
    std::ifstream whole(MARROWBY_RESOURCE_DIR "/sounds/Click.wav", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(whole)), {});
    folder.Write("sounds/Cut.wav", bytes.substr(0, bytes.size() / 2));
    expected.emplace_back("Cut", "a truncated WAV file");
    Engine::World world({.resourceDir = folder.path()});
    Desktop::AudioPlayer player(world);
    ASSERT_TRUE(player.open());
    for (const auto& [clip, what] : expected) {
        SCOPED_TRACE(clip);
        folder.Write("sounds/" + clip + ".json",
                     R"({"type": "AudioClip", "fields": {"file": ")" + clip + R"(.wav"}})");
        Engine::Audio::Of(world).Record(
            {Kind::OneShot, "sounds/" + clip, "Sound", 0.5f, true, false});
        EXPECT_EQ(player.sounded(), 0);
        EXPECT_EQ(world.log().Count(clip + ".wav is " + what), 1u);
    }
}

}  // namespace
