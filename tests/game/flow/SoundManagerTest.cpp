/*
 * Checks that sound effects play through the manager's audio source, that clips are cached, and
 * that muted or missing sounds stay silent. Each test writes a small scene and two clips into a
 * temporary folder, rebuilds the world on it and then reads back the one-shots the engine
 * recorded.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/data/SaveDataUtil.h"
#include "game/flow/SoundManager.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Type = SoundManager::AudioType;

// A main scene whose sound manager plays through its own audio source; of the six sounds only
// "PickUp" and "Miss" exist.
class SoundManagerTest : public TestSupport::TestWorld {
  protected:
    void SetUp() override {
        resources.Write("sounds/PickUp.json", R"({"type": "AudioClip"})");
        resources.Write("sounds/Miss.json", R"({"type": "AudioClip"})");
        // The source is given the opposite of what the manager wants (no loop, volume 0.2, play on
        // awake), so the first test can tell that the manager changed all three. The reference
        // points to the object's own source.
        resources.Write("scenes/Main.json", R"({"objects": [{"name": "Sound", "components": [
            {"type": "AudioSource", "loop": false, "volume": 0.2, "playOnAwake": true},
            {"type": "SoundManager", "onceAudioSource": {"ref": "Sound"}}]}]})");
        // The files must exist before this, because the scene is loaded from the new world's
        // folder right after.
        Remake({resources.path()});
        world().scenes().LoadScene("Main");
        sound = SoundManager::Instance();
    }
    std::vector<std::string> Played() { return Engine::Audio::Of(world()).PlayedOneShots(); }

    TestSupport::TempFolder resources;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, LivesInItsSceneWithItsSourceSetUpForOneShots) {
    EXPECT_EQ(sound, world().FindFirstObjectByType<SoundManager>());
    EXPECT_NE(sound->gameObject().scene(), world().scenes().persistentScene());
    auto* source = sound->gameObject().GetComponent<Engine::AudioSource>();
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->volume, 1.0f);
    EXPECT_FALSE(source->playOnAwake);
}

TEST_F(SoundManagerTest, EffectsOverlapAndEachClipIsLoadedOnce) {
    sound->PlaySeOnce(Type::PickUp);
    sound->PlaySeOnce(Type::Miss);
    sound->PlaySeOnce(Type::PickUp);
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"sounds/PickUp", "sounds/Miss", "sounds/PickUp"}));
    // Three plays of two different sounds leave two cache entries.
    EXPECT_EQ(sound->cachedClipCount(), 2u);
    EXPECT_EQ(sound->LoadAudioClip(Type::PickUp), sound->LoadAudioClip(Type::PickUp));
}

TEST_F(SoundManagerTest, SoundOffLoadsAndPlaysNothing) {
    SaveDataUtil::SetIsSoundOn(false);
    sound->PlaySeOnce(Type::PickUp);
    EXPECT_TRUE(Played().empty());
    // The setting is checked before the clip is loaded, so the cache stays empty.
    EXPECT_EQ(sound->cachedClipCount(), 0u);
}

TEST_F(SoundManagerTest, AMissingSoundPlaysNothingAndIsNotLookedForAgain) {
    for (int i = 0; i < 3; ++i) sound->PlaySeOnce(Type::Matched);
    EXPECT_TRUE(Played().empty());
    // The failed lookup is cached as well, as a null clip. That is why three plays and the extra
    // load below log a single line.
    EXPECT_EQ(sound->cachedClipCount(), 1u);
    EXPECT_EQ(sound->LoadAudioClip(Type::Matched), nullptr);
    EXPECT_EQ(Logged("no sound \"Matched\""), 1u);
}

TEST_F(SoundManagerTest, AssetKeysAreTheTypeNames) {
    // The names are listed in enum order, 0 to 5. A key also names the sound's file, so PickUp is
    // found as "sounds/PickUp".
    const char* names[] = {"PickUp", "Clear", "Click", "Miss", "Matched", "Cancel"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(SoundManager::KeyOf(static_cast<Type>(i)), names[i]);
}

}  // namespace
