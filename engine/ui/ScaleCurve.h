#pragma once
// A widget's scale over an animation, as data: keys of (fraction of the animation's length, x
// scale, y scale), straight between keys, held before the first and after the last:
//   "scale": [[0, 1, 1], [0.5, 0, 1], [1, 1, 1]]
// A renderer scales the animated object's subtree about its rectangle's centre by it.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct ScaleKey {
    float at = 0;  // 0 to 1 of the length
    glm::vec2 scale{1.0f};
};

struct ScaleCurve {
    std::vector<ScaleKey> keys;  // by `at`

    // Whether it has no keys; the scale at fraction `t` of the length (1, 1 without keys).
    bool empty() const { return keys.empty(); }
    glm::vec2 At(float t) const;
};

// The curve in `j`; a message saying what is wrong when it is not one.
std::optional<ScaleCurve> ReadScaleCurve(const nlohmann::ordered_json& j, std::string& error);

}  // namespace Engine
