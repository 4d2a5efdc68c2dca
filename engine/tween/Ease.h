#pragma once
// Easing curves: map linear progress t in [0, 1] to eased progress.
#include <string>
#include <utility>
#include <vector>

namespace Engine {

enum class Ease {
    Unset,  // the tween manager's default ease
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress of t (clamped to [0, 1]); Unset counts as Linear here.
float Evaluate(Ease ease, float t);

// Every ease by its name ("OutCubic"), for editor fields.
const std::vector<std::pair<std::string, Ease>>& EaseNames();

}  // namespace Engine
