#pragma once
// A user-interface image: a sprite key, a colour with opacity and a fill amount. A renderer reads it.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Image : public Component {
public:
    std::string sprite;            // asset key of the sprite ("" for a plain colour)
    glm::vec4 color{1, 1, 1, 1};   // rgba, 0 to 1
    float fillAmount = 1.0f;       // 0 to 1, for filled images such as gauges
    bool raycastTarget = true;     // whether a touch over it counts as over a widget

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    void BindFields(FieldReader& r) override;
};

// Tweens an image's opacity from its current value to `end` (not yet playing: for sequences).
TweenPtr MakeFade(Image* image, float end, float duration);
// The same, playing at once.
TweenPtr Fade(Image* image, float end, float duration);

}  // namespace Engine
