/*
 * Advances tweens by position, either from the manager's list or from inside a sequence.
 * TweenManager::Update adds frame time to each active tween and hands the time past its delay to
 * AdvanceTo, which works out the loop pass and calls Apply. A Sequence is itself a tween: its
 * Apply turns progress back into seconds and calls AdvanceTo on its items, so their own elapsed is
 * not used there. Completed or killed tweens stay listed until the end of Update.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {
// Float positions from summed frame times fall a hair short of a tween's end; count those as there.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete && targetAlive()) {
        // A tween completed before its first step has not read its start value yet, and Finish may
        // blend from it.
        if (!started_) {
            Startup();
            started_ = true;
        }
        Finish();
        // Both flags are set before the callback, so a Kill made from inside it returns at once.
        // Reset clears only completed_, so a killed tween does not play again.
        killed_ = true;
        completed_ = true;
        if (onComplete_) onComplete_();
        return;
    }
    killed_ = true;
    // The member is emptied before the call, so the callback runs at most once.
    if (onKill_) std::exchange(onKill_, nullptr)();
}

void Tween::MarkCompleted() {
    completed_ = true;
    if (onComplete_) {
        // Runs a copy, so the callback may replace onComplete_ while it runs; the stored one
        // remains for a later pass of a looping sequence.
        auto fn = onComplete_;
        fn();
    }
}

void Tween::AdvanceTo(float position) {
    if (!IsActive()) return;
    if (!targetAlive()) {  // inside a sequence nothing else checks
        Kill(false);
        return;
    }
    if (!started_) {
        Startup();
        started_ = true;
    }
    float total = TotalDuration();
    if (total >= 0 && position + kTimeEpsilon >= total) {
        // An even number of yoyo passes ends on a backward one, so the last value shown is the
        // start.
        bool yoyoEnd = loopType_ == LoopType::Yoyo && loops_ % 2 == 0;
        if (yoyoEnd)
            Apply(0.0f);
        else
            Finish();
        MarkCompleted();
        return;
    }
    if (duration_ <= 0) return;
    // With duration 2, position 5 gives pass 2 and local 0.5. The epsilon can count a pass as
    // begun a hair early, which makes the remainder negative; the max holds it at 0.
    float loop = std::floor((position + kTimeEpsilon) / duration_);
    float local = std::max(0.0f, position - loop * duration_) / duration_;
    long pass = static_cast<long>(loop);
    if (pass != lastLoop_) {
        // The pass being left is shown to its end first, so its last callbacks run once per pass.
        Apply(loopType_ == LoopType::Yoyo && lastLoop_ % 2 == 1 ? 0.0f : 1.0f);
        if (!IsActive()) return;
        if (loopType_ == LoopType::Restart) Reset();  // a sequence runs its items again
    }
    // Stored after Reset, which sets lastLoop_ to 0.
    lastLoop_ = pass;
    bool reversed = loopType_ == LoopType::Yoyo && pass % 2 == 1;
    Apply(reversed ? 1.0f - local : local);
}

// --- Sequence ---

void Sequence::Add(float at, TweenPtr t) {
    // Measured now, so loops or delay set on `t` later don't lengthen the sequence. Duration 2, 2
    // loops and delay 0.5 take 4.5 seconds; an endless tween counts only its delay. `t` must not
    // be null.
    float len = std::max(0.0f, t->TotalDuration()) + t->delay();
    items_.push_back({at, std::move(t), nullptr});
    duration_ = std::max(duration_, at + len);
}

Sequence& Sequence::Append(TweenPtr t) {
    // Noted before Add moves the end, so that Join starts at the same time as this tween.
    lastAppendAt_ = duration_;
    Add(duration_, std::move(t));
    return *this;
}

Sequence& Sequence::Join(TweenPtr t) {
    Add(lastAppendAt_, std::move(t));
    return *this;
}

Sequence& Sequence::Insert(float at, TweenPtr t) {
    Add(at, std::move(t));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(duration_, std::move(fn));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    items_.push_back({at, nullptr, std::move(fn)});
    duration_ = std::max(duration_, at);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    duration_ += seconds;
    return *this;
}

void Sequence::Reset() {
    Tween::Reset();
    for (auto& i : items_) {
        i.done = false;
        if (i.tween) i.tween->Reset();
    }
}

void Sequence::Apply(float p) {
    float now = p * duration_;
    // Items may append more callbacks while we run; index so growth is safe.
    for (size_t k = 0; k < items_.size(); ++k) {
        if (!IsActive()) return;  // a callback killed the sequence
        Item& i = items_[k];
        if (i.done || now + 1e-6f < i.at) continue;
        if (i.callback) {
            i.done = true;
            // The callback may append items and so move the vector's storage; the copy keeps the
            // running function alive.
            auto fn = i.callback;
            fn();
            continue;
        }
        // For an item at 1 with delay 0.5, sequence time 2 gives local 0.5.
        float local = now - i.at - i.tween->delay();
        if (local < 0) continue;
        i.tween->AdvanceTo(local);
        if (!i.tween->IsActive()) i.done = true;
    }
}

void Sequence::Finish() { Apply(1.0f); }

std::shared_ptr<Sequence> TweenManager::NewSequence() {
    auto s = std::make_shared<Sequence>();
    // Listed while still empty. An empty sequence has length 0 and completes on its first step, so
    // fill it before the next Update.
    Play(s);
    return s;
}

void TweenManager::Clear() {
    // The list is emptied first, so a tween played from a kill callback isn't added to the one
    // being walked.
    for (const TweenPtr& t : std::exchange(active_, {})) t->Kill(false);
    for (const TweenPtr& t : std::exchange(held_, {})) t->Kill(false);
}

void TweenManager::EndFrame() {
    holding_ = false;
    for (TweenPtr& t : held_) active_.push_back(std::move(t));
    held_.clear();
}

void TweenManager::Update(float dt, float unscaledDt) {
    // The count is taken up front: tweens added to the list during this step wait for the next
    // one.
    size_t n = active_.size();
    for (size_t k = 0; k < n; ++k) {
        TweenPtr t = active_[k];
        if (!t->IsActive()) continue;
        if (!t->targetAlive()) {
            t->Kill(false);
            continue;
        }
        t->elapsed += t->unscaled() ? unscaledDt : dt;
        float position = static_cast<float>(t->elapsed - t->delay());
        if (position < 0) continue;
        t->AdvanceTo(position);
    }
    std::erase_if(active_, [](const TweenPtr& t) { return !t->IsActive(); });
}

}  // namespace Engine
