#pragma once
// An SDK start that completes after a scripted delay on the engine clock, reported from the
// stand-in's Update and never from within the call that asked for it.
#include <algorithm>
#include <optional>

#include "sdk/common/Deadline.h"

namespace Sdk {

class ScriptedStart {
  public:
    // Asks for the start at `now`: the first ask begins it (`delay` seconds, none: never), later
    // ones while it runs add nothing, and one after it completed reports it again at `now`.
    void Request(double now, std::optional<double> delay) {
        if (done_) {
            at_.Set(now);
            return;
        }
        if (started_) return;
        started_ = true;
        if (delay) at_.Set(now + std::max(0.0, *delay));
    }
    // True once each time the start (or a repeat of its report) comes due at `now`.
    bool Due(double now) {
        if (!at_.Consume(now)) return false;
        done_ = true;
        return true;
    }
    bool done() const { return done_; }

  private:
    bool started_ = false;
    bool done_ = false;
    Deadline at_;
};

}  // namespace Sdk
