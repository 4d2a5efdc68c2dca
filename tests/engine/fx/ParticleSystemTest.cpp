/*
 * Drives particle effects through simulated time and checks when they play, what they emit and how
 * their particles move, fade and end. The fixture's Effect helper builds a silent effect, a test
 * sets its fields and calls Play, and stepping the world then advances it. The particle list is
 * read directly after a step, so counts, positions and colours are exact up to float error. The
 * last test loads an effect from a template instead, to see that bad field values are refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "support/TestWorld.h"

namespace {

struct ParticleSystemTest : TestSupport::TestWorld {
    // Builds an effect that stays silent until Play is called. The object is inactive while the
    // component is added, because activation is what triggers playOnAwake, and the flag must be
    // cleared before that happens.
    Engine::ParticleSystem* Effect(const std::string& name, Engine::GameObject* parent = nullptr) {
        Engine::GameObject* o = Make(name);
        if (parent) o->SetParent(parent, false);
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
    // At half speed 1.9 s of stepping is 0.95 s for the effect, just short of its duration.
    // Another 0.2 s brings it to 1.05 s and past the end.
    world().timeScale = 0.5f;
    p->Play();
    StepSeconds(1.9f);  // 0.95 s of game time
    EXPECT_TRUE(p->isPlaying());
    EXPECT_NEAR(p->time(), 0.95f, 1e-3f);
    StepSeconds(0.2f);
    EXPECT_FALSE(p->isPlaying());

    p->loop = true;
    p->Play();
    // Ten seconds at half speed cover five durations, so only looping can keep it playing.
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
    root->gameObject().SetActive(false);
    root->gameObject().SetActive(true);
    EXPECT_FALSE(child->isPlaying());
    // Only the two calls to Play that include children reach the child. Play(false) skips it, and
    // reactivating adds nothing because Effect cleared playOnAwake.
    EXPECT_EQ(child->playCount(), 2);
}

// Here playOnAwake keeps its default. Adding the component to an inactive object must not start it
// yet.
TEST_F(ParticleSystemTest, PlayOnAwakePlaysWhenTheObjectIsActivated) {
    Engine::GameObject* o = Make("puff");
    o->SetActive(false);
    auto* p = o->AddComponent<Engine::ParticleSystem>();
    EXPECT_FALSE(p->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(ParticleSystemTest, ABurstFliesOutFromWhereItStartedAndFadesOverItsLife) {
    Engine::ParticleSystem* p = Effect("stars");
    p->transform().SetPosition({1, 2, 3});
    p->transform().SetLocalScale(glm::vec3(2));  // twice as fast and as large
    p->burstCount = 8;
    p->startSpeed = 1.5f;
    p->startLifetime = 1.0f;
    p->startSize = 0.2f;
    p->startColor = {1, 0.5f, 0, 0.8f};
    p->Play();
    ASSERT_EQ(p->particles().size(), 8u);
    p->transform().SetPosition({9, 9, 9});  // born already: they do not follow
    StepSeconds(0.5f);
    // Speed 1.5 doubled by the scale is 3, so half a second covers 1.5 units. Size doubles from
    // 0.2 to 0.4, and alpha falls from 0.8 to 0.4 halfway through the one second life, while the
    // colour itself stays.
    ASSERT_EQ(p->particles().size(), 8u);
    for (const auto& q : p->particles()) {
        EXPECT_NEAR(glm::distance(q.position, glm::vec3(1, 2, 3)), 1.5f, 1e-3f);
        EXPECT_NEAR(q.size, 0.4f, 1e-5f);
        EXPECT_NEAR(q.color.a, 0.4f, 1e-3f);
        EXPECT_EQ(glm::vec3(q.color), glm::vec3(1, 0.5f, 0));
    }
    // Not all one way: a burst spreads.
    EXPECT_GT(glm::distance(p->particles()[0].velocity, p->particles()[1].velocity), 0.1f);
    // The total is now 1.1 s, past the lifetime of 1 s.
    StepSeconds(0.6f);
    EXPECT_TRUE(p->particles().empty());
}

TEST_F(ParticleSystemTest, EmitsAtItsRateWhilePlayingAndBurstsAtEachLoop) {
    struct Case {
        bool loop;
        int burst;
        float rate, seconds;
        size_t alive;
    };
    // Lifetimes outlast each case, so every particle emitted is still there.
    // Steps of 0.1 s: 0.25 s takes three of them.
    for (const Case& c :
         {Case{false, 0, 10, 0.25f, 3}, Case{false, 0, 10, 3, 5}, Case{false, 2, 0, 3, 2},
          Case{true, 3, 0, 1.05f, 9}, Case{true, 0, 10, 1.95f, 20}}) {
        // Without looping, 10 per second over the 0.5 s duration gives 5 particles however long
        // the world steps on. With looping, 1.05 s takes eleven steps and sees bursts at 0, 0.5
        // and 1.0 s, so 3 * 3 = 9.
        Engine::ParticleSystem* p = Effect("puff");
        p->duration = 0.5f;
        p->loop = c.loop;
        p->burstCount = c.burst;
        p->rateOverTime = c.rate;
        p->startLifetime = 10;
        p->Play();
        StepSeconds(c.seconds);
        EXPECT_EQ(p->particles().size(), c.alive)
            << "loop " << c.loop << " burst " << c.burst << " rate " << c.rate;
    }
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndDeactivationClearsThem) {
    Engine::ParticleSystem* p = Effect("sparks");
    p->loop = true;
    p->rateOverTime = 20;
    p->startLifetime = 0.5f;
    p->Play();
    StepSeconds(1);
    const size_t alive = p->particles().size();
    // At 20 per second and 0.5 s of life about ten are alive at once. The bound is 9 so that
    // rounding at the moment of expiry does not matter.
    EXPECT_GE(alive, 9u);
    p->Stop();
    // One step after Stop the oldest have died and no new ones replaced them, yet the younger ones
    // are still in flight.
    Step();
    EXPECT_GT(p->particles().size(), 0u);
    EXPECT_LT(p->particles().size(), alive);
    StepSeconds(0.6f);
    EXPECT_TRUE(p->particles().empty());
    p->Play();
    StepSeconds(0.3f);
    EXPECT_FALSE(p->particles().empty());
    p->gameObject().SetActive(false);
    EXPECT_TRUE(p->particles().empty());
}

TEST_F(ParticleSystemTest, AFloodStopsAtTheCapAndEffectsShareNoRandomness) {
    Engine::ParticleSystem* p = Effect("flood");
    p->loop = true;
    // A step of 0.1 s would ask for about 1e29 particles, more than a 64-bit integer can hold, so
    // the amount has to be limited before it is used as a count.
    p->rateOverTime = 1e30f;
    p->burstCount = 1 << 30;
    p->Play();
    StepSeconds(1);
    EXPECT_EQ(p->particles().size(), Engine::ParticleSystem::kMaxParticles);

    // Two copies played alike spark alike, whatever else drew random numbers in between.
    Engine::ParticleSystem* a = Effect("one");
    Engine::ParticleSystem* b = Effect("other");
    a->burstCount = b->burstCount = 4;
    a->Play();
    // Draws from the shared generator between the two plays. If effects used that generator, the
    // second would get different velocities.
    Engine::Random::Range(0, 100);
    b->Play();
    ASSERT_EQ(a->particles().size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
}

TEST_F(ParticleSystemTest, NegativeFieldsAreBadContentNamingTheField) {
    for (const char* field :
         {"burstCount", "rateOverTime", "startLifetime", "startSpeed", "startSize", "duration"}) {
        // The field name is spliced into the JSON text. The line break inside the raw string falls
        // between a key and its value, where JSON allows white space.
        Engine::Template t{
            "templates/Spark",
            nlohmann::ordered_json::parse(std::string(R"({"name": "spark", "components": [{"type":
            "ParticleSystem", ")") + field +
                                          R"(": -1}]})")};
        // The exception is caught by hand because its message is checked too: whoever wrote the
        // content needs to see which field is wrong.
        try {
            Engine::Instantiate(world(), t);
            ADD_FAILURE() << field << " below 0 was taken";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
