#pragma once
// Outside JSON (save files, tuning replies, tables, scenes, assets) is parsed with a nesting limit:
// dumping and walking a document recurse, so a file nested tens of thousands deep would overflow
// the stack. The limit is far above any real file.
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/json/OrderedJsonReader.h"

namespace Engine {

inline constexpr int kMaxJsonDepth = 256;

// Thrown by ParseJsonLimited for text nested deeper than the limit.
class JsonTooDeep : public std::runtime_error {
  public:
    JsonTooDeep()
        : std::runtime_error("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels") {}
};

// True when no array or object in `text` nests deeper than `limit` levels. Reads lexically
// (strings skipped, syntax not checked), stopping at the first level past the limit.
bool JsonDepthWithin(std::string_view text, int limit = kMaxJsonDepth);

// J::parse(text) once the depth is within kMaxJsonDepth; throws JsonTooDeep otherwise, and what
// J::parse throws for text that is not JSON.
template <class J>
J ParseJsonLimited(std::string_view text) {
    // The ordered reader counts the depth as it reads, without a pass of its own.
    if constexpr (std::is_same_v<J, nlohmann::ordered_json>) {
        return ReadOrderedJson(text, kMaxJsonDepth);
    } else {
        if (!JsonDepthWithin(text)) throw JsonTooDeep();
        return J::parse(text);
    }
}

}  // namespace Engine
