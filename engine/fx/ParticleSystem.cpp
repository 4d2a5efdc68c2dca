/*
 * Steps a particle effect on game time: Play reseeds the random stream, clears old particles and
 * emits the burst, then Update ages particles each frame and emits what the rate owes. Emission is
 * counted in runTime_ and owed_, while isPlaying and time work from startedAt_ and the world's
 * clock. New particles come only through Emit, which keeps to kMaxParticles.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem");

namespace {
constexpr int kMostBurstsAFrame = 8;  // a loop far shorter than a frame bursts no more than this
}

void ParticleSystem::BindFields(FieldReader& r) {
    r("duration", duration);
    r("loop", loop);
    r("playOnAwake", playOnAwake);
    r("burstCount", burstCount);
    r("rateOverTime", rateOverTime);
    r("startLifetime", startLifetime);
    r("startSpeed", startSpeed);
    r("startSize", startSize);
    r("startColor", startColor);
    auto atLeast0 = [&](const char* field, float v) {
        // Written as !(v >= 0) so that NaN fails too; isfinite then catches infinity.
        if (!(v >= 0.0f) || !std::isfinite(v)) r.FailField(field, "expected a number of 0 or more");
    };
    atLeast0("duration", duration);
    atLeast0("rateOverTime", rateOverTime);
    atLeast0("startLifetime", startLifetime);
    atLeast0("startSpeed", startSpeed);
    atLeast0("startSize", startSize);
    if (burstCount < 0) r.FailField("burstCount", "expected a count of 0 or more");
}

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
    if (!withChildren) return fn(*this);
    std::vector<ParticleSystem*> all;
    gameObject().GetComponentsInChildren(all, true);
    for (ParticleSystem* p : all) fn(*p);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Without this, a system enabled again with playOnAwake off would carry on its old run.
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (!p.isActiveAndEnabled()) return;
        p.playing_ = true;
        p.startedAt_ = p.world().time();
        ++p.playCount_;
        // Each run's sparks the same, whatever ran before: one seed replays a run.
        p.random_.Seed(static_cast<uint64_t>(p.playCount_));
        p.particles_.clear();
        p.runTime_ = 0;
        p.owed_ = 0;
        p.Emit(p.burstCount);
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.playing_ = false; });
}

bool ParticleSystem::isPlaying() const {
    if (!playing_ || !isActiveAndEnabled()) return false;
    return loop || world().time() - startedAt_ < duration;
}

float ParticleSystem::time() const {
    if (!isPlaying()) return 0.0f;
    float t = static_cast<float>(world().time() - startedAt_);
    return loop && duration > 0 ? std::fmod(t, duration) : t;
}

void ParticleSystem::Emit(int count) {
    const glm::mat4 toWorld = transform().LocalToWorld();
    const glm::vec3 origin(toWorld[3]);
    const float scale = glm::length(glm::vec3(toWorld[0]));
    // Only the room left is filled: with 990 alive, a burst of 50 emits 10. A count of 0 or less
    // emits nothing.
    count = std::min(count, static_cast<int>(kMaxParticles - particles_.size()));
    for (int i = 0; i < count; ++i) {
        // Evenly over the sphere of directions.
        const float z = random_.Range(-1.0f, 1.0f);
        const float a = random_.Range(0.0f, glm::two_pi<float>());
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Particle p;
        p.position = origin;
        p.velocity = glm::vec3(ring * std::cos(a), ring * std::sin(a), z) * startSpeed * scale;
        p.lifetime = startLifetime;
        p.size = startSize * scale;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::EmitOwed() {
    // A hair over, so ten steps of a tenth owe one whole particle despite rounding.
    const float whole = std::floor(owed_ + 1e-4f);
    // A sum of 0.99999 emits 1 and would leave -0.00001, hence the floor at 0; 2.5 emits 2 and
    // keeps 0.5. Whole particles the cap refuses are dropped, not owed later.
    owed_ = std::max(0.0f, owed_ - whole);
    Emit(static_cast<int>(std::min(whole, static_cast<float>(kMaxParticles))));
}

void ParticleSystem::Update() {
    const float dt = world().deltaTime();
    // Ageing comes before emission, so particles born in this frame stay at their origin with age
    // 0 until the next.
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
        p.color.a = startColor.a * std::max(0.0f, 1.0f - p.age / std::max(p.lifetime, 1e-6f));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_ || dt <= 0.0f) return;
    float to = runTime_ + dt;
    if (loop && duration > 0.0f) {
        // A run that ends in this frame: its rate's last share, then the next run's burst.
        for (int n = 0; to >= duration && n < kMostBurstsAFrame; ++n) {
            // With a duration of 1, runTime_ 0.9, dt 0.3 and a rate of 10, this owes 1 particle,
            // the burst follows, and the 0.2 left in `to` owes 2 more below.
            owed_ += (duration - runTime_) * rateOverTime;
            EmitOwed();
            runTime_ = 0;
            to -= duration;
            Emit(burstCount);
        }
        // Whole runs left over after kMostBurstsAFrame are dropped, so the new run starts within
        // its duration.
        to = std::fmod(to, duration);
    } else if (!loop) {
        // With runTime_ 0.9, dt 0.3 and a duration of 1, only 0.1 seconds are owed; later frames
        // owe nothing, though playing_ stays true.
        to = std::min(to, duration);
    }
    owed_ += std::max(0.0f, to - runTime_) * rateOverTime;
    EmitOwed();
    runTime_ = to;
}

}  // namespace Engine
