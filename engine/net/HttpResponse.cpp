/*
 * Looks up a reply header by a linear search that ignores letter case, so the earliest of several
 * equal names wins.
 */
#include "engine/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

bool SameWordIgnoringCase(std::string_view a, std::string_view b) {
    // The unsigned parameters matter: tolower is undefined for negative char values.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameWordIgnoringCase(key, name)) return value;
    return std::nullopt;
}

}  // namespace Engine
