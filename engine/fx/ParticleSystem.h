#pragma once
// A particle effect as a model: whether it plays and for how long, on game time, and the particles
// it carries. Each run emits a burst at its start and a steady rate while it plays; each particle
// flies straight out from where the object stood when it was born, in a direction of its own, and
// fades out over its lifetime. Speed and size follow the object's scale. The particles are stepped
// in the frame's update and live out their lifetime after the run ends or Stop; deactivating the
// object stops it and clears them. A renderer draws what particles() holds.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace Engine {

class ParticleSystem : public Component {
  public:
    // One particle as drawn: world position, size (world units across), colour with its fade.
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};  // world units per second
        float age = 0.0f;          // seconds
        float lifetime = 1.0f;     // seconds
        float size = 0.1f;
        glm::vec4 color{1.0f};
    };
    static constexpr size_t kMaxParticles = 1000;  // more are not emitted

    float duration = 1.0f;  // seconds of one run
    bool loop = false;
    bool playOnAwake = true;     // plays when enabled
    int burstCount = 0;          // particles emitted at the start of each run
    float rateOverTime = 0;      // particles emitted per second while it plays
    float startLifetime = 1.0f;  // seconds each particle lives
    float startSpeed = 1.0f;     // world units per second at a scale of 1
    float startSize = 0.1f;      // world units across at a scale of 1
    glm::vec4 startColor{1.0f};  // rgba, 0 to 1, at birth; alpha fades to 0 at death

    ParticleSystem() { SetUpdates(Updates::Update); }

    // Plays from the start, clearing the particles; with `withChildren` also every particle
    // system below this object.
    void Play(bool withChildren = true);
    // Stops emitting; the particles live on. With `withChildren` also every system below.
    void Stop(bool withChildren = true);
    // Playing: until stopped when looping, else for `duration` after Play.
    bool isPlaying() const;
    // Seconds since Play, within the current run.
    float time() const;
    // How many times Play started it.
    int playCount() const { return playCount_; }
    // The living particles, oldest first.
    const std::vector<Particle>& particles() const { return particles_; }

    void BindFields(FieldReader& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    template <class Fn>
    void ForTree(bool withChildren, Fn fn);
    void Emit(int count);
    void EmitOwed();  // the whole particles the rate owes
    bool playing_ = false;
    double startedAt_ = 0;
    int playCount_ = 0;
    float runTime_ = 0;  // seconds of emission stepped in the current run
    float owed_ = 0;     // the fraction of a particle the rate has yet to emit
    std::vector<Particle> particles_;
    RandomStream random_;
};

}  // namespace Engine
