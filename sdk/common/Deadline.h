#pragma once
// A moment a stand-in waits for on the engine clock, at most once.
#include <optional>

namespace Sdk {

class Deadline {
  public:
    // Waits until `at` (seconds), replacing any earlier wait.
    void Set(double at) { at_ = at; }
    // True once, on the first call with `now` at or past the moment; false while none is set.
    bool Consume(double now) {
        // Frame steps of 0.1 s must add up to the 0.2 s they were asked for.
        constexpr double kEpsilon = 1e-6;
        if (!at_ || now + kEpsilon < *at_) return false;
        at_.reset();
        return true;
    }
    bool pending() const { return at_.has_value(); }

  private:
    std::optional<double> at_;
};

}  // namespace Sdk
