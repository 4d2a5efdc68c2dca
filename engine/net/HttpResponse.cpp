/*
 * Header scans the list in arrival order and returns a copy of the value, which stays valid after
 * the response is gone.
 */
#include "engine/net/HttpResponse.h"

#include "engine/net/HttpText.h"

namespace Engine {

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameWordIgnoringCase(key, name)) return value;
    return std::nullopt;
}

}  // namespace Engine
