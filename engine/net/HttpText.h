#pragma once
// Header names and codings compare without regard to letter case; values lose the blanks around
// them.
#include <algorithm>
#include <cctype>
#include <string_view>

namespace Engine {

// True when `a` and `b` are the same word in any letter case (ASCII).
inline bool SameWordIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// `s` without the spaces, tabs and line ends at either end.
inline std::string_view TrimHttpSpace(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

}  // namespace Engine
