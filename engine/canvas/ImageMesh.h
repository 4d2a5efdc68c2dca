#pragma once
// The quads of an image widget: its sprite's pixels (nine-sliced where the sprite has a border,
// so the corners keep their size) or a plain rectangle, in its colour and opacity, filled from
// the left up to its fill amount; and a slider's filled track and knob.
#include "engine/canvas/DrawList.h"
#include "engine/canvas/WidgetLook.h"

namespace Engine {

class Image;
class Slider;
class Sprite;

// Adds `image` laid out in `rect` with `look`; `sprite` is its sprite (null: none) and `texture`
// that sprite's pixels (kPlain: none).
void AddImage(DrawList& list, const Image& image, const Rect& rect, const WidgetLook& look,
              const Sprite* sprite, TextureId texture);
// Adds the filled part and the knob of `slider` over its track `rect`.
void AddSlider(DrawList& list, const Slider& slider, const Rect& rect, const WidgetLook& look);

}  // namespace Engine
