/*
 * Cuts widgets into upright quads in screen pixels and hands them to the batch. Images and sliders
 * share one helper, which trims a quad at the fill edge before the look maps its corners, so the
 * fill is measured in the widget's layout rectangle. Nothing is sent to GL here: quads queue in
 * call order, and later ones blend over earlier ones.
 */
#include "desktop/canvas/ImageDrawer.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Desktop {

void ImageDrawer::Piece(GLuint texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
                        glm::vec4 color, float fillRight, const WidgetLook& look) {
    if (lo.x >= fillRight) return;
    if (!texture) {
        batch_.AddSolid(look.Map(lo), look.Map({std::min(hi.x, fillRight), hi.y}), color);
        return;
    }
    // Texture and quad are cut in step, so a partial fill crops the picture instead of squeezing
    // it: for x 0 to 100, u 0 to 1 and a fill edge at 25, u ends at 0.25. The divisor is above
    // zero, since lo.x < fillRight < hi.x here.
    if (hi.x > fillRight) {
        uvHi.x = uvLo.x + (uvHi.x - uvLo.x) * (fillRight - lo.x) / (hi.x - lo.x);
        hi.x = fillRight;
    }
    batch_.Add(texture, look.Map(lo), look.Map(hi), uvLo, uvHi, color);
}

void ImageDrawer::Draw(const Engine::Image& image, const Engine::Rect& rect,
                       const WidgetLook& look) {
    const glm::vec4 color = image.color * look.tint;
    if (color.a <= 0.0f || image.fillAmount <= 0.0f) return;
    const glm::vec2 lo{rect.x, rect.y}, hi{rect.x + rect.width, rect.y + rect.height};
    const float fillRight = rect.x + rect.width * image.fillAmount;
    const SpriteTexture& s = sprites_.Get(image.sprite);
    if (!s.texture) {
        Piece(0, lo, hi, {0, 0}, {1, 1}, color, fillRight, look);
        return;
    }
    // PNG rows run top down: the top edge samples v = 0.
    const Engine::Sprite& sprite = *s.sprite;
    const glm::vec4 b = sprite.border;  // left, bottom, right, top
    if (b == glm::vec4(0.0f) || sprite.width <= 0 || sprite.height <= 0) {
        Piece(s.texture, lo, hi, {0, 1}, {1, 0}, color, fillRight, look);
        return;
    }
    // Borders keep their sprite size, shrunk together when the rectangle is smaller than both.
    const float kx = std::min(1.0f, rect.width / std::max(b.x + b.z, 1e-3f));
    const float ky = std::min(1.0f, rect.height / std::max(b.y + b.w, 1e-3f));
    // Borders of 20 left and 20 right in a width of 30 give kx = 0.75 and cuts at 0, 15, 15, 30;
    // the middle column has no width and adds nothing.
    const float xs[4] = {lo.x, lo.x + b.x * kx, hi.x - b.z * kx, hi.x};
    const float ys[4] = {lo.y, lo.y + b.y * ky, hi.y - b.w * ky, hi.y};
    const float us[4] = {0, b.x / sprite.width, 1 - b.z / sprite.width, 1};
    const float vs[4] = {1, 1 - b.y / sprite.height, b.w / sprite.height, 0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            Piece(s.texture, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                  {us[col + 1], vs[row + 1]}, color, fillRight, look);
}

void ImageDrawer::DrawSlider(const Engine::Slider& slider, const Engine::Rect& rect,
                             const WidgetLook& look) {
    const float span = slider.maxValue() - slider.minValue();
    // An empty or reversed range puts the knob at the left end instead of dividing by zero.
    const float t = span > 0 ? (slider.value() - slider.minValue()) / span : 0.0f;
    const float x = rect.x + rect.width * t;
    const float cy = rect.y + rect.height * 0.5f;
    const float track = rect.height * 0.3f, knob = rect.height * 1.2f;
    const float far = rect.x + rect.width;
    Piece(0, {rect.x, cy - track * 0.5f}, {far, cy + track * 0.5f}, {0, 0}, {1, 1},
          glm::vec4(0.35f, 0.55f, 0.95f, 1.0f) * look.tint, x, look);
    // The limit lies beyond the knob's right edge, so the knob stays whole at the maximum value.
    Piece(0, {x - knob * 0.3f, cy - knob * 0.5f}, {x + knob * 0.3f, cy + knob * 0.5f}, {0, 0},
          {1, 1}, glm::vec4(0.2f, 0.22f, 0.3f, 1.0f) * look.tint, far + knob, look);
}

}  // namespace Desktop
