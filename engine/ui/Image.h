#pragma once
// A user-interface image: a sprite key, a colour with opacity and a fill amount. A renderer reads
// it.
#include <glm/glm.hpp>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
  public:
    std::string sprite;       // asset key of the sprite ("" for a plain colour)
    float fillAmount = 1.0f;  // 0 to 1, for filled images such as gauges

    // Sets the fill, kept between 0 and 1.
    void SetFillAmount(float amount);
    void BindFields(FieldReader& r) override;
};

// Tweens an image's opacity from its current value to `end` (not yet playing: for sequences).
TweenPtr MakeFade(Image* image, float end, float duration);
// The same, playing at once.
TweenPtr Fade(Image* image, float end, float duration);

}  // namespace Engine
