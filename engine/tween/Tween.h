#pragma once
// Tweens and sequences on game time. A tween starts playing in the next frame's tween step, reads
// its start value when it first plays, and dies with its target object if it has one.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    virtual ~Tween() = default;

    // The ease of each loop; without one the manager's default.
    Tween& SetEase(Ease e) {
        ease_ = e;
        return *this;
    }
    // Plays `loops` times in all (-1: forever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        loops_ = loops;
        loopType_ = type;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    // Runs on real time instead of game time.
    Tween& SetUpdateUnscaled(bool on) {
        unscaled_ = on;
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    // Runs once if the tween stops without completing: killed, or its target destroyed.
    Tween& OnKill(std::function<void()> fn) {
        onKill_ = std::move(fn);
        return *this;
    }
    // Ties the tween to an object: when it is destroyed the tween is killed without completing.
    Tween& SetTarget(Object* target) {
        target_ = target;
        hasTarget_ = target != nullptr;
        return *this;
    }

    // Stops the tween; with `complete` it first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    bool IsActive() const { return !killed_ && !completed_; }
    bool IsComplete() const { return completed_; }
    float Duration() const { return duration_; }
    Ease ease() const { return ease_; }
    bool targetAlive() const { return !hasTarget_ || target_.get() != nullptr; }
    Object* target() const { return hasTarget_ ? target_.get() : nullptr; }

    // Internal, driven by TweenManager and Sequence.
    void AdvanceTo(float position);  // position in seconds since play start (delay excluded)
    float TotalDuration() const {
        return loops_ < 0 ? -1.0f : duration_ * static_cast<float>(loops_);
    }
    double elapsed = 0;  // seconds since the tween was made, delay included (double: no drift)
    float delay() const { return delay_; }
    bool unscaled() const { return unscaled_; }
    void MarkCompleted();
    // Rewinds to play again from the start value read when it first played.
    virtual void Reset() {
        completed_ = false;
        lastLoop_ = 0;
    }

  protected:
    virtual void Startup() {}
    // Shows the tween at local progress `p` in [0, 1] (not yet eased).
    virtual void Apply(float p) = 0;
    virtual void Finish() { Apply(1.0f); }

    float duration_ = 0;
    Ease ease_ = Ease::Unset;
    bool started_ = false;

  private:
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    float delay_ = 0;
    bool unscaled_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool hasTarget_ = false;
    long lastLoop_ = 0;
    Ref<Object> target_;
    std::function<void()> onComplete_;
    std::function<void()> onKill_;
};
using TweenPtr = std::shared_ptr<Tween>;

// Animates one value from where it is when the tween starts to `end`.
template <class T>
class ValueTween final : public Tween {
  public:
    ValueTween(std::function<T()> get, std::function<void(const T&)> set, T end, float duration,
               Ease defaultEase)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {
        duration_ = duration;
        defaultEase_ = defaultEase;
    }

  protected:
    void Startup() override { start_ = get_(); }
    void Apply(float p) override {
        if (!targetAlive()) return;
        float e = Evaluate(ease_ == Ease::Unset ? defaultEase_ : ease_, duration_ <= 0 ? 1.0f : p);
        set_(Mix(start_, end_, e));
    }

  private:
    static T Mix(const T& a, const T& b, float t) {
        if constexpr (std::is_same_v<T, glm::quat>)
            return glm::slerp(a, b, t);
        else
            return a + (b - a) * t;
    }
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T start_{};
    T end_;
    Ease defaultEase_ = Ease::Linear;
};

// A timeline of tweens, callbacks and intervals.
class Sequence final : public Tween {
  public:
    // Adds at the end of the sequence.
    Sequence& Append(TweenPtr t);
    // Plays together with the item appended last.
    Sequence& Join(TweenPtr t);
    // Places at an absolute time; the sequence grows to hold it.
    Sequence& Insert(float at, TweenPtr t);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);
    Sequence& AppendInterval(float seconds);
    void Reset() override;

  protected:
    void Apply(float p) override;
    void Finish() override;

  private:
    struct Item {
        float at;
        TweenPtr tween;
        std::function<void()> callback;
        bool done = false;
    };
    void Add(float at, TweenPtr t);
    std::vector<Item> items_;
    float lastAppendAt_ = 0;
};

class TweenManager {
  public:
    // The ease of tweens that set none.
    Ease defaultEase = Ease::OutQuad;

    // Plays a tween from get()'s value at its start to `end` over `duration` seconds of game time,
    // writing each step through `set`, with the default ease.
    template <class T>
    std::shared_ptr<ValueTween<T>> To(std::function<T()> get, std::function<void(const T&)> set,
                                      T end, float duration) {
        auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration,
                                                 defaultEase);
        Play(t);
        return t;
    }
    // A tween built by hand that is not yet playing (e.g. for a sequence).
    template <class T>
    std::shared_ptr<ValueTween<T>> Make(std::function<T()> get, std::function<void(const T&)> set,
                                        T end, float duration) {
        return std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration,
                                               defaultEase);
    }
    std::shared_ptr<Sequence> NewSequence();
    // Starts `t`; played while a frame runs it starts in the next frame's tween step.
    void Play(TweenPtr t) { (holding_ ? held_ : active_).push_back(std::move(t)); }

    // Advances every playing tween (step 6 of the frame).
    void Update(float dt, float unscaledDt);
    // Brackets one frame (called by the world): what is played in between waits for the next.
    void BeginFrame() { holding_ = true; }
    void EndFrame();
    size_t activeCount() const { return active_.size() + held_.size(); }
    // Kills every playing tween without completing it.
    void Clear();

  private:
    std::vector<TweenPtr> active_;
    std::vector<TweenPtr> held_;  // played during the running frame
    bool holding_ = false;
};

}  // namespace Engine
