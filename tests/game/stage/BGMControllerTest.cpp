/*
 * Runs stage music against an ad manager with scripted outcomes and reads the audio log to see
 * when the music plays and stops. The music starts if the sound setting is on, follows later
 * changes of it, and restarts when an interstitial closes or fails to show. Begin keeps a fixed
 * order: load the ad, store the setting, then add the controller.
 */
#include <gtest/gtest.h>

#include "../ads/AdTestWorld.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "game/data/SaveDataUtil.h"
#include "game/stage/BGMController.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/EventLog.h"

namespace {

using AdTest::AdFormat;
using AdTest::Strings;

// Stage music on the advertisement manager's scripted stand-in.
class BGMControllerTest : public AdTest::AdTestWorld {
  protected:
    // The manager with one loaded interstitial (failing to display when asked), then the music.
    void Begin(bool displayFails, bool soundOn = true) {
        AdTest::AdSetup setup{.consentSettled = true};
        setup.ads.interstitial.displayFails = displayFails;
        manager = &AdTestWorld::Begin(setup);
        manager->SetupAds();
        StepSeconds(2.0f);
        ASSERT_TRUE(manager->IsInterstitialReady());
        SaveDataUtil::SetIsSoundOn(soundOn);
        Engine::GameObject* o = Make("Music");
        source = o->AddComponent<Engine::AudioSource>();
        // With playOnAwake off, a play in the log comes from the controller and not from the
        // source itself.
        source->playOnAwake = false;
        source->loop = true;
        source->clip = std::make_shared<Engine::AudioClip>();
        // The source and its clip are in place first because the controller is handed neither; the
        // step lets it start.
        o->AddComponent<Marrowby::Game::BGMController>();
        Step();
    }
    // "play" and "stop" of the music since the last call.
    Strings Music() {
        Strings out;
        // One-shots such as clicks are left out, and an event that is neither a one-shot nor a
        // play counts as a stop.
        for (const Engine::AudioEvent& e : Engine::Audio::Of(world()).events())
            if (e.kind != Engine::AudioEvent::Kind::OneShot)
                out.push_back(e.kind == Engine::AudioEvent::Kind::Play ? "play" : "stop");
        Engine::Audio::Of(world()).Clear();
        return out;
    }

    AdTest::Manager* manager = nullptr;
    Engine::AudioSource* source = nullptr;
};

TEST_F(BGMControllerTest, PlaysWithSoundOnAndRestartsWhenAnInterstitialCloses) {
    Begin(false);
    EXPECT_EQ(Music(), Strings{"play"});
    manager->ShowInterstitial();
    StepSeconds(1.0f);
    EXPECT_TRUE(Music().empty());  // on screen
    StepSeconds(6.0f);
    EXPECT_EQ(Music(), Strings{"play"});
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(BGMControllerTest, AnInterstitialThatFailsToShowRestartsItAllTheSame) {
    Begin(true);
    // Drops the opening play, so the next list holds the restart alone.
    Music();
    manager->ShowInterstitial();
    StepSeconds(1.0f);
    EXPECT_EQ(Music(), Strings{"play"});
}

TEST_F(BGMControllerTest, WithSoundOffItIsSilentUntilTheSettingTurnsOn) {
    Begin(true, false);
    EXPECT_TRUE(Music().empty());
    // The same failing ad restarts the music when sound is on, so silence here shows that the
    // restart respects the setting.
    manager->ShowInterstitial();
    StepSeconds(1.0f);
    EXPECT_TRUE(Music().empty());
    SaveDataUtil::SetIsSoundOn(true);
    EXPECT_EQ(Music(), Strings{"play"});
    SaveDataUtil::SetIsSoundOn(false);
    EXPECT_EQ(Music(), Strings{"stop"});
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(BGMControllerTest, ARemovedControllerLeavesTheDelegate) {
    Begin(false);
    const size_t before = manager->delegateDidCloseInterstitial.count();
    world().Destroy(&source->gameObject());
    Step();
    // Compared with the earlier count because the delegate may hold other handlers. A handler left
    // behind would be called for a destroyed object at the next close.
    EXPECT_EQ(manager->delegateDidCloseInterstitial.count(), before - 1);
}

}  // namespace
