/*
 * Checks when a particle system counts as playing: for its duration in scaled game time, without
 * end when looping, and until stopped or deactivated. Play and Stop reach child systems unless
 * told otherwise. The fixture builds silent effects, so that playback starts only where a test
 * asks for it.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "support/TestWorld.h"

namespace {

struct ParticleSystemTest : TestSupport::TestWorld {
    Engine::ParticleSystem* Effect(const std::string& name, Engine::GameObject* parent = nullptr) {
        Engine::GameObject* o = Make(name);
        if (parent) o->SetParent(parent, false);
        // The object is off while the component is added, so playOnAwake can be cleared before
        // activation acts on it.
        o->SetActive(false);
        auto* p = o->AddComponent<Engine::ParticleSystem>();
        p->playOnAwake = false;
        o->SetActive(true);
        return p;
    }
};

TEST_F(ParticleSystemTest, PlaysForItsDurationOnGameTime) {
    Engine::ParticleSystem* p = Effect("stars");
    p->duration = 1.0f;
    world().timeScale = 0.5f;
    p->Play();
    StepSeconds(1.9f);  // 0.95 s of game time
    EXPECT_TRUE(p->isPlaying());
    EXPECT_NEAR(p->time(), 0.95f, 1e-3f);
    // Now 2.1 s have passed, which at half speed is 1.05 s and beyond the duration of 1.
    StepSeconds(0.2f);
    EXPECT_FALSE(p->isPlaying());

    p->loop = true;
    p->Play();
    // Five durations of game time, so only looping can keep it playing.
    StepSeconds(10);
    EXPECT_TRUE(p->isPlaying());
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildrenAndDeactivationStops) {
    Engine::ParticleSystem* root = Effect("burst");
    Engine::ParticleSystem* child = Effect("sparks", &root->gameObject());
    root->Play(false);
    EXPECT_FALSE(child->isPlaying());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    root->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    root->Play();
    // Switching the parent off stops the child as well, and switching it on again does not resume
    // either.
    root->gameObject().SetActive(false);
    root->gameObject().SetActive(true);
    EXPECT_FALSE(child->isPlaying());
    // The two plays of the root that included children. Playing again while already playing counts
    // too, and Play(false) does not reach the child.
    EXPECT_EQ(child->playCount(), 2);
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysWhenTheObjectIsActivated) {
    Engine::GameObject* o = Make("puff");
    o->SetActive(false);
    auto* p = o->AddComponent<Engine::ParticleSystem>();
    // playOnAwake is left at its default here, and adding the component to an inactive object must
    // not set it off.
    EXPECT_FALSE(p->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
}

}  // namespace
