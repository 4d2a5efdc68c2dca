#pragma once
// Placeholder of the store review helper: the game asks the store's review flow elsewhere.
#include <string>

namespace VantorLib {

class ReviewHelper {
  public:
    // Always true.
    static bool CanUseReviewController() { return true; }
    // Does nothing.
    static void Request(const std::string& /*reviewUrl*/) {}
};

}  // namespace VantorLib
