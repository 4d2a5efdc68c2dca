#pragma once
// Generic helpers over enumeration types. The members of an enumeration are found at compile time
// among the integers kMinProbe to kMaxProbe that its underlying type holds (every enumeration of
// the game lies there), in integer order; an enumeration may instead list its own by specialising
// VantorLib::Helper::EnumMembers<E> with `static constexpr std::array values`.
#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <optional>
#include <random>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace VantorLib::Helper {

namespace detail {

inline constexpr int kMinProbe = -128;
inline constexpr int kMaxProbe = 255;

// Whether V is a named member: the compiler spells a named value by its name and any other
// integer as a cast, "(E)7".
template <auto V>
constexpr bool IsNamedMember() {
    constexpr std::string_view text = __PRETTY_FUNCTION__;
    constexpr size_t at = text.find("V = ");
    return at != std::string_view::npos && text[at + 4] != '(' &&
           (text[at + 4] < '0' || text[at + 4] > '9') && text[at + 4] != '-';
}

// The probe range cut to what E's underlying type holds: a probe past it would wrap round onto
// a member already probed and count it twice.
template <class E>
struct ProbeRange {
    using U = std::underlying_type_t<E>;
    static constexpr int lo = std::cmp_less(std::numeric_limits<U>::min(), kMinProbe)
                                  ? kMinProbe
                                  : static_cast<int>(std::numeric_limits<U>::min());
    static constexpr int hi = std::cmp_greater(std::numeric_limits<U>::max(), kMaxProbe)
                                  ? kMaxProbe
                                  : static_cast<int>(std::numeric_limits<U>::max());
};

template <class E, int Lo, int... I>
constexpr auto ProbeMembers(std::integer_sequence<int, I...>) {
    constexpr std::array<bool, sizeof...(I)> named{IsNamedMember<static_cast<E>(Lo + I)>()...};
    // Counted by a loop: a fold over hundreds of probes nests past some compilers' limit.
    constexpr size_t count = static_cast<size_t>(std::count(named.begin(), named.end(), true));
    std::array<E, count> values{};
    size_t n = 0;
    for (size_t i = 0; i < named.size(); ++i)
        if (named[i]) values[n++] = static_cast<E>(Lo + static_cast<int>(i));
    return values;
}

}  // namespace detail

template <class E>
struct EnumMembers {
    static_assert(std::is_enum_v<E>);
    static constexpr auto values = detail::ProbeMembers<E, detail::ProbeRange<E>::lo>(
        std::make_integer_sequence<int,
                                   detail::ProbeRange<E>::hi - detail::ProbeRange<E>::lo + 1>{});
};

class EnumHelper {
  public:
    // The value whose integer is i, defined or not.
    template <class E>
    static E Cast(int i) {
        return static_cast<E>(i);
    }
    // Whether E defines a member with integer value i.
    template <class E>
    static bool Exist(int i) {
        const auto& v = EnumMembers<E>::values;
        return std::any_of(v.begin(), v.end(), [i](E e) { return static_cast<int>(e) == i; });
    }
    template <class E>
    static int GetLength() {
        return static_cast<int>(EnumMembers<E>::values.size());
    }
    // Values for startIndex, startIndex + 1, ... while each integer is defined; stops at the first
    // gap.
    template <class E>
    static std::vector<E> GetList(int startIndex = 0) {
        std::vector<E> out;
        for (int i = startIndex; Exist<E>(i); ++i) out.push_back(static_cast<E>(i));
        return out;
    }
    // One value picked with equal chances. With start above 0 the first `start` values in
    // declaration order are left out. None when nothing is left to pick (no values, or start
    // at or beyond their number).
    template <class E>
    static std::optional<E> Random(int start = 0) {
        std::vector<E> pool(EnumMembers<E>::values.begin(), EnumMembers<E>::values.end());
        if (start > 0)
            pool.erase(pool.begin(),
                       pool.begin() + std::min<size_t>(pool.size(), static_cast<size_t>(start)));
        if (pool.empty()) return std::nullopt;
        std::vector<std::pair<uint32_t, E>> keyed;
        for (E e : pool) keyed.emplace_back(mRandom()(), e);
        std::sort(keyed.begin(), keyed.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return keyed[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(keyed.size())))]
            .second;
    }

  private:
    // The source of the shuffle's keys: one for the process, seeded from the clock at first use.
    static std::mt19937& mRandom() {
        static std::mt19937 source(static_cast<std::mt19937::result_type>(
            std::chrono::system_clock::now().time_since_epoch().count()));
        return source;
    }
};

}  // namespace VantorLib::Helper
