/*
 * Loads an image's fields and builds tweens on its opacity, either left for the caller to play or
 * started at once.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Image, "Image");

void Image::SetFillAmount(float amount) {
    // NaN is handled first because std::clamp would pass it through.
    fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::BindFields(FieldReader& r) {
    BindGraphicFields(r);
    r("sprite", sprite);
    r("fillAmount", fillAmount);
    SetFillAmount(fillAmount);
}

TweenPtr MakeFade(Image* image, float end, float duration) {
    // The tween's callbacks hold a handle, not the raw pointer, so once the image is gone they
    // read 0 and write nothing.
    Ref<Image> ref(image);
    auto t = image->world().tweens().Make<float>([ref] { return ref ? ref->alpha() : 0.0f; },
                                                 [ref](const float& a) {
                                                     if (ref) ref->SetAlpha(a);
                                                 },
                                                 end, duration);
    t->SetTarget(image);
    return t;
}

TweenPtr Fade(Image* image, float end, float duration) {
    auto t = MakeFade(image, end, duration);
    image->world().tweens().Play(t);
    return t;
}

}  // namespace Engine
