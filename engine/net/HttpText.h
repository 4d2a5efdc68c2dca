#pragma once
// Header names and codings compare without regard to letter case.
#include <algorithm>
#include <cctype>
#include <string_view>

namespace Engine {

// True when `a` and `b` are the same word in any letter case (ASCII).
inline bool SameWordIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace Engine
