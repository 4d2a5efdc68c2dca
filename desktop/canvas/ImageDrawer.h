#pragma once
// Draws an image widget: its sprite's pixels (nine-sliced where the sprite has a border, so the
// corners keep their size) or a plain rectangle, in its colour and opacity, filled from the left
// up to its fill amount; a slider's image also gets its knob at the slider's value.
#include "desktop/canvas/QuadBatch.h"
#include "desktop/canvas/SpriteTextures.h"
#include "desktop/canvas/WidgetLook.h"
#include "engine/platform/Platform.h"

namespace Engine {
class Image;
class Slider;
}  // namespace Engine

namespace Desktop {

class ImageDrawer {
  public:
    ImageDrawer(QuadBatch& batch, SpriteTextures& sprites) : batch_(batch), sprites_(sprites) {}

    // Adds `image` laid out in `rect` (screen pixels) with `look`.
    void Draw(const Engine::Image& image, const Engine::Rect& rect, const WidgetLook& look);
    // Adds the filled part and the knob of `slider` over its track `rect`.
    void DrawSlider(const Engine::Slider& slider, const Engine::Rect& rect, const WidgetLook& look);

  private:
    // One quad of the image (texture 0: plain), cut at `fillRight` (screen x), placed by `look`.
    void Piece(GLuint texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
               glm::vec4 color, float fillRight, const WidgetLook& look);

    QuadBatch& batch_;
    SpriteTextures& sprites_;
};

}  // namespace Desktop
