/*
 * Models an effect as a flag and a start time: Play stamps the game time, and isPlaying and time
 * work out the rest when asked. The flag stays set after a run ends, so playing_ alone does not
 * tell whether the effect still plays.
 */
#include "engine/fx/ParticleSystem.h"

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem");

void ParticleSystem::BindFields(FieldReader& r) {
    r("duration", duration);
    r("loop", loop);
    r("playOnAwake", playOnAwake);
}

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
    if (!withChildren) return fn(*this);
    std::vector<ParticleSystem*> all;
    gameObject().GetComponentsInChildren(all, true);
    for (ParticleSystem* p : all) fn(*p);
}

void ParticleSystem::OnEnable() {
    // Without children, since each of them decides by its own playOnAwake when it is enabled.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { playing_ = false; }

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (!p.isActiveAndEnabled()) return;
        p.playing_ = true;
        p.startedAt_ = p.world().time();
        ++p.playCount_;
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
    // With duration 2 and 5 seconds since Play, a looping system gives 1. Zero duration must skip
    // fmod, which would return NaN.
    return loop && duration > 0 ? std::fmod(t, duration) : t;
}

}  // namespace Engine
