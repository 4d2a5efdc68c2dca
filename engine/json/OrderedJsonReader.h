#pragma once
// Reads JSON text into an ordered_json tree, the same tree and the same errors as
// ordered_json::parse, without its cost: the library's own builder grows each object one member
// at a time, and a vector of members with constant keys is copied whole, values and all, each
// time it grows. Here every array and object is made at its final size.
#include <nlohmann/json.hpp>
#include <string_view>

namespace Engine {

// ordered_json::parse(text), throwing what it throws for text that is not JSON, and JsonTooDeep
// as soon as an array or object opens past `maxDepth` levels (0: no limit).
nlohmann::ordered_json ReadOrderedJson(std::string_view text, int maxDepth = 0);

}  // namespace Engine
