#pragma once
// JSON text nested `depth` levels deep inside an otherwise valid object: {"a":[[...]]}.
#include <string>

namespace TestSupport {

inline std::string DeepJson(int depth) {
    const auto inner = static_cast<size_t>(depth > 1 ? depth - 1 : 0);
    return "{\"a\":" + std::string(inner, '[') + std::string(inner, ']') + "}";
}

}  // namespace TestSupport
