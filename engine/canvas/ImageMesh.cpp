/*
 * Turns an image or a slider into textured or plain quads. AddImage makes one quad, or nine when
 * the sprite has a border; AddSlider makes the filled track and the knob. They all go through
 * Piece, which cuts at the fill edge in layout coordinates and only then applies the look, so a
 * scaled widget keeps its filled share.
 */
#include "engine/canvas/ImageMesh.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

namespace Engine {

namespace {
// One quad of an image, cut at `fillRight` (screen x), placed by `look`.
void Piece(DrawList& list, TextureId texture, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo,
           glm::vec2 uvHi, glm::vec4 color, float fillRight, const WidgetLook& look) {
    if (lo.x >= fillRight) return;
    if (hi.x > fillRight) {
        // Needs the uncut hi.x, so it comes before the cut. A piece from 0 to 100 with u from 0 to
        // 1, filled to 25, ends at u 0.25.
        uvHi.x = uvLo.x + (uvHi.x - uvLo.x) * (fillRight - lo.x) / (hi.x - lo.x);
        hi.x = fillRight;
    }
    list.AddQuad(texture, list.screenRect(), look.Map(lo), look.Map(hi), uvLo, uvHi, color);
}
}  // namespace

void AddImage(DrawList& list, const Image& image, const Rect& rect, const WidgetLook& look,
              const Sprite* sprite, TextureId texture) {
    const glm::vec4 color = image.color * look.tint;
    if (color.a <= 0.0f || image.fillAmount <= 0.0f) return;
    const glm::vec2 lo{rect.x, rect.y}, hi{rect.x + rect.width, rect.y + rect.height};
    const float fillRight = rect.x + rect.width * image.fillAmount;
    // Image rows run top down: the top edge samples v = 0.
    const glm::vec4 b = sprite ? sprite->border : glm::vec4(0.0f);  // left, bottom, right, top
    if (texture == kPlain || b == glm::vec4(0.0f) || sprite->width <= 0 || sprite->height <= 0) {
        Piece(list, texture, lo, hi, {0, 1}, {1, 0}, color, fillRight, look);
        return;
    }
    // Borders keep their sprite size, shrunk together when the rectangle is smaller than both.
    const float kx = std::min(1.0f, rect.width / std::max(b.x + b.z, 1e-3f));
    // Bottom and top borders of 20 and 30 in a height of 25 give 0.5, so they take 10 and 15 and
    // the middle row has no height; AddQuad drops it. The 1e-3 floor avoids dividing by zero when
    // neither side has a border.
    const float ky = std::min(1.0f, rect.height / std::max(b.y + b.w, 1e-3f));
    const float xs[4] = {lo.x, lo.x + b.x * kx, hi.x - b.z * kx, hi.x};
    const float ys[4] = {lo.y, lo.y + b.y * ky, hi.y - b.w * ky, hi.y};
    const float us[4] = {0, b.x / sprite->width, 1 - b.z / sprite->width, 1};
    // Falls from 1 to 0 while ys rises. A sprite 100 high with borders of 20 at the bottom and 30
    // at the top gives 1, 0.8, 0.3, 0.
    const float vs[4] = {1, 1 - b.y / sprite->height, b.w / sprite->height, 0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            Piece(list, texture, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                  {us[col + 1], vs[row + 1]}, color, fillRight, look);
}

void AddSlider(DrawList& list, const Slider& slider, const Rect& rect, const WidgetLook& look) {
    const float span = slider.maxValue() - slider.minValue();
    // A range of no width puts the knob at the left end instead of dividing by zero. A value of 3
    // between 1 and 5 gives 0.5.
    const float t = span > 0 ? (slider.value() - slider.minValue()) / span : 0.0f;
    const float x = rect.x + rect.width * t;
    const float cy = rect.y + rect.height * 0.5f;
    const float track = rect.height * slider.trackHeight;
    // Half the knob's size, measured from its centre; both axes scale with the track rectangle's
    // height.
    const glm::vec2 knob = rect.height * slider.knobSize * 0.5f;
    const float far = rect.x + rect.width;
    Piece(list, kPlain, {rect.x, cy - track * 0.5f}, {far, cy + track * 0.5f}, {0, 0}, {1, 1},
          slider.fillColor * look.tint, x, look);
    // The fill edge lies past the knob's right side even at the maximum, so the knob is not cut.
    Piece(list, kPlain, {x - knob.x, cy - knob.y}, {x + knob.x, cy + knob.y}, {0, 0}, {1, 1},
          slider.knobColor * look.tint, far + knob.x * 2, look);
}

}  // namespace Engine
