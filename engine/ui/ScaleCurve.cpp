/*
 * Evaluates a scale curve and reads one from JSON. At takes the first key that is not before `t`
 * and blends from the one before it, which works only while the keys are in order; the reader
 * refuses arrays that are not.
 */
#include "engine/ui/ScaleCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Engine {

glm::vec2 ScaleCurve::At(float t) const {
    if (keys.empty()) return glm::vec2(1.0f);
    // Written as a negation so that a NaN `t` also gets the first key.
    if (!(t > keys.front().at)) return keys.front().scale;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].at) {
            const ScaleKey& a = keys[i - 1];
            const ScaleKey& b = keys[i];
            const float span = b.at - a.at;
            // From scale 1 at 0 to scale 0 at 0.5, a `t` of 0.25 gives 0.5.
            return span > 0 ? glm::mix(a.scale, b.scale, (t - a.at) / span) : b.scale;
        }
    return keys.back().scale;
}

std::optional<ScaleCurve> ReadScaleCurve(const nlohmann::ordered_json& j, std::string& error) {
    // Set up front so that each early return reports it; only success clears it. An empty array
    // succeeds too, as a curve without keys.
    error = "expected keys [fraction 0 to 1, x scale, y scale] in order of their fractions";
    if (!j.is_array()) return std::nullopt;
    ScaleCurve curve;
    for (const auto& k : j) {
        if (!k.is_array() || k.size() != 3 ||
            !std::all_of(k.begin(), k.end(), [](const auto& v) { return v.is_number(); }))
            return std::nullopt;
        const ScaleKey key{k[0].get<float>(), {k[1].get<float>(), k[2].get<float>()}};
        if (!(key.at >= 0 && key.at <= 1) || !std::isfinite(key.scale.x) ||
            !std::isfinite(key.scale.y) || (!curve.keys.empty() && key.at < curve.keys.back().at))
            return std::nullopt;
        curve.keys.push_back(key);
    }
    error.clear();
    return curve;
}

}  // namespace Engine
