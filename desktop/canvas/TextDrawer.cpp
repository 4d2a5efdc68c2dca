/*
 * Turns label text into glyph quads. Text is first wrapped into lines, cached by text, size, scale
 * and width, and then drawn in passes through a glyph atlas and the shared batch. Layout is in
 * screen pixels while glyphs are rasterised in framebuffer pixels, so the pixel scale converts
 * between them and has to be set before a frame's labels are drawn. Plain labels search for a
 * fitting size first; rich labels use their own and report their character boxes back.
 */
#include "desktop/canvas/TextDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"

namespace Desktop {

namespace {
constexpr float kLineHeight = 1.25f;  // of the font size
constexpr float kBaseline = 0.95f;    // below a line's top, of the font size
// Limits for plain labels only; a rich label's own font size is not clamped.
constexpr float kLargest = 64.0f, kSmallest = 12.0f;
const glm::vec4 kLinkColor{0.25f, 0.45f, 1.0f, 1.0f};
// A dark rim keeps the (mostly white) text readable on a light panel as on a dark one.
const glm::vec4 kRim{0.05f, 0.05f, 0.1f, 0.7f};
// The diagonals use 0.7 so that they are about as long as the straight steps, which keeps the rim
// even all round.
constexpr glm::vec2 kRimDirections[] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                        {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
}  // namespace

TextDrawer::TextDrawer(QuadBatch& batch, Engine::Log& log) : batch_(batch), atlas_(log) {}

void TextDrawer::SetPixelScale(float framebufferPerScreen) {
    // A zero, negative, infinite or NaN scale is ignored and the previous one kept, since advances
    // and glyph sizes are divided by it.
    if (framebufferPerScreen > 0 && std::isfinite(framebufferPerScreen))
        pixelScale_ = framebufferPerScreen;
}

const TextLines& TextDrawer::Lines(const std::string& text, float size, float maxWidth) {
    // At a scale of 2, a font size of 16 is rasterised at 32, and an advance of 18 there counts as
    // 9 on screen.
    const int px = std::max(1, static_cast<int>(std::lround(size * pixelScale_)));
    std::string key = text;
    key += '\x1f' + std::to_string(px) + '\x1f' + std::to_string(std::lround(pixelScale_ * 1e4f)) +
           '\x1f' + std::to_string(std::lround(maxWidth));
    auto found = lines_.find(key);
    // The reference stays valid while other entries are added, but a later miss may empty the
    // cache, so use it before asking for other lines.
    if (found != lines_.end()) return found->second;
    // Texts that change every frame (a countdown) would pile up.
    if (lines_.size() > 1024) lines_.clear();
    const float scale = pixelScale_;
    auto advance = [&](char32_t c) { return atlas_.Advance(c, px) / scale; };
    return lines_.emplace(key, LayOutText(text, advance, size * kLineHeight, maxWidth))
        .first->second;
}

float TextDrawer::FitSize(const std::string& text, float width, float height) {
    // A box 60 high tries 30, 27, 24.3 and so on. The smallest size is never tested: it is
    // returned even if the text overflows, and a box under 24 high gets it at once.
    float size = std::clamp(height * 0.5f, kSmallest, kLargest);
    for (; size > kSmallest; size *= 0.9f) {
        const TextLines& lines = Lines(text, size, width);
        // There is at least one line even for empty text, so the maximum exists. It can exceed the
        // width when a single character is wider than the box.
        const float widest = *std::max_element(lines.widths.begin(), lines.widths.end());
        if (lines.height() <= height && widest <= width) break;
    }
    return std::max(size, kSmallest);
}

void TextDrawer::Glyphs(const TextLines& lines, float size, glm::vec2 topLeft, float width,
                        float align, glm::vec4 color, const WidgetLook& look,
                        const std::vector<Span>& links) {
    // Must round exactly as Lines does, or the glyphs drawn would not match the advances they were
    // spaced by.
    const int px = std::max(1, static_cast<int>(std::lround(size * pixelScale_)));
    const float ps = pixelScale_;
    auto inLink = [&](size_t byte) {
        return std::any_of(links.begin(), links.end(),
                           [&](const Span& s) { return byte >= s.begin && byte < s.end; });
    };
    auto origin = [&](const PlacedChar& c) {
        // Layout counts lines downwards while screen y grows upwards, hence the subtraction. At
        // size 20 lines are 25 apart, so the second baseline lies 25 + 19 = 44 below the top.
        const float lineTop = topLeft.y - static_cast<float>(c.line) * lines.lineHeight;
        const float lineWidth = lines.widths[static_cast<size_t>(c.line)];
        return glm::vec2(topLeft.x + (width - lineWidth) * align + c.x, lineTop - kBaseline * size);
    };
    auto glyph = [&](const PlacedChar& c, const Glyph& g, glm::vec2 offset, glm::vec4 tint) {
        const glm::vec2 at = origin(c) + offset;
        const glm::vec2 lo{at.x, at.y + (g.top - g.size.y) / ps};
        const glm::vec2 hi{at.x + g.size.x / ps, at.y + g.top / ps};
        // The v coordinates are swapped because the atlas stores a glyph's top row first, while lo
        // is the quad's bottom corner.
        batch_.Add(g.texture, look.Map(lo), look.Map(hi), {g.uvLo.x, g.uvHi.y},
                   {g.uvHi.x, g.uvLo.y}, tint);
    };
    const float rim = std::max(size * 0.05f, 1.0f / ps);
    const glm::vec4 rimTint = kRim * glm::vec4(1, 1, 1, color.a);
    // All rims go down before any fill; drawn glyph by glyph, a character's rim would darken the
    // edge of the one before it.
    for (const PlacedChar& c : lines.chars)
        if (const Glyph& g = atlas_.Get(c.codePoint, px); g.texture)
            for (glm::vec2 d : kRimDirections) glyph(c, g, d * rim, rimTint);
    for (const PlacedChar& c : lines.chars)
        if (const Glyph& g = atlas_.Get(c.codePoint, px); g.texture)
            glyph(c, g, glm::vec2(0.0f),
                  inLink(c.byte) ? kLinkColor * glm::vec4(1, 1, 1, color.a) : color);
    for (const PlacedChar& c : lines.chars) {
        // Goes by advance and not by glyph, so the underline also runs on under characters that
        // have no picture, without gaps.
        if (!inLink(c.byte)) continue;
        const glm::vec2 at = origin(c);
        const float thick = std::max(size * 0.06f, 1.0f / ps);
        const glm::vec2 lo{at.x, at.y - size * 0.12f - thick}, hi{at.x + c.advance, lo.y + thick};
        batch_.AddSolid(look.Map(lo), look.Map(hi), kLinkColor * glm::vec4(1, 1, 1, color.a));
    }
}

void TextDrawer::DrawLabel(const Engine::Label& label, const Engine::Rect& rect,
                           const WidgetLook& look) {
    const glm::vec4 color = label.color * look.tint;
    if (label.text.empty() || color.a <= 0.0f || !atlas_.ready()) return;
    const float size = FitSize(label.text, rect.width, rect.height);
    const TextLines& lines = Lines(label.text, size, rect.width);
    const float top = rect.y + rect.height - (rect.height - lines.height()) * 0.5f;
    Glyphs(lines, size, {rect.x, top}, rect.width, 0.5f, color, look);
}

void TextDrawer::DrawRichLabel(Engine::RichLabel& label, const Engine::Rect& rect,
                               const WidgetLook& look) {
    const Engine::RichText& text = label.parsed();
    if (text.plain.empty() || label.fontSize <= 0 || !atlas_.ready()) return;
    const TextLines& lines = Lines(text.plain, label.fontSize, rect.width);
    std::vector<Engine::GlyphBox> boxes;
    boxes.reserve(lines.chars.size());
    for (const PlacedChar& c : lines.chars)
        boxes.push_back({c.byte, c.x, static_cast<float>(c.line) * lines.lineHeight, c.advance,
                         lines.lineHeight});
    // Done before the opacity test, so a fully transparent label still learns where its characters
    // are.
    label.SetDrawnLayout(std::move(boxes));
    const glm::vec4 color = label.color * look.tint;
    if (color.a <= 0.0f) return;
    std::vector<Span> links;
    for (const Engine::LinkSpan& l : text.links) links.push_back({l.begin, l.end});
    Glyphs(lines, label.fontSize, {rect.x, rect.y + rect.height}, rect.width, 0.0f, color, look,
           links);
}

}  // namespace Desktop
