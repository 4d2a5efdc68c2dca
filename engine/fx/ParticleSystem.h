#pragma once
// A particle effect as a model: whether it plays and for how long, on game time. Deactivating its
// object stops it.
#include "engine/core/Component.h"

namespace Engine {

class ParticleSystem : public Component {
  public:
    float duration = 1.0f;  // seconds of one run
    bool loop = false;
    bool playOnAwake = true;  // plays when enabled

    // Plays from the start; with `withChildren` also every particle system below this object.
    void Play(bool withChildren = true);
    // Stops; with `withChildren` also every particle system below this object.
    void Stop(bool withChildren = true);
    // Playing: until stopped when looping, else for `duration` after Play.
    bool isPlaying() const;
    // Seconds since Play, within the current run.
    float time() const;
    // How many times Play started it.
    int playCount() const { return playCount_; }

    void BindFields(FieldReader& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    template <class Fn>
    void ForTree(bool withChildren, Fn fn);
    bool playing_ = false;
    double startedAt_ = 0;
    int playCount_ = 0;
};

}  // namespace Engine
