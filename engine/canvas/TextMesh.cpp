/*
 * Lays out label texts and adds their glyphs, rims and underlines as quads. A plain label gets its
 * layout from Fit, which caches it by text and box size, while a rich label brings its own; both
 * then go through Glyphs and leave a TextRun describing what shows. The cache holds for one font
 * and one generation of it.
 */
#include "engine/canvas/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"

namespace Engine {

namespace {
// The text a layout shows.
std::string Shown(const std::string& text, const TextLines& lines) {
    std::string out;
    int line = 0;
    for (size_t i = 0; i < lines.chars.size(); ++i) {
        const PlacedChar& c = lines.chars[i];
        // One line break per line passed, so an empty line between two others still shows up.
        for (; line < c.line; ++line) out += '\n';
        // The last entry of a cut layout stands for the ellipsis, so it is not read from the text.
        if (lines.cut && i + 1 == lines.chars.size()) {
            out += "…";
            break;
        }
        size_t end = c.byte;
        // Moves `end` past the whole code point, so a character of several bytes is copied
        // complete.
        NextCodePoint(text, end);
        out.append(text, c.byte, end - c.byte);
    }
    return out;
}

// Adds the glyphs of `lines` (rims first, then the letters, then the links' underlines).
void Glyphs(DrawList& list, Font& font, const TextLines& lines, const TextPlacement& at,
            const Rect& box, glm::vec4 color, const Label& label, const WidgetLook& look,
            const Rect& clip, const std::vector<LinkSpan>* links = nullptr,
            glm::vec4 linkColor = {}) {
    auto inLink = [&](const PlacedChar& c) {
        return links && std::any_of(links->begin(), links->end(), [&](const LinkSpan& s) {
                   return c.byte >= s.begin && c.byte < s.end;
               });
    };
    const float size = at.size;
    auto pen = [&](const PlacedChar& c) { return CellOf(lines, at, c, box); };
    auto quad = [&](const PlacedChar& c, const GlyphImage& g, glm::vec4 tint) {
        // A glyph without a picture, if drawn, would come out as a solid block, because kPlain
        // means plain colour.
        if (g.texture == kPlain) return;
        const glm::vec2 p = pen(c);
        list.AddQuad(g.texture, clip, look.Map(p + g.lo), look.Map(p + g.hi), g.uvLo, g.uvHi, tint);
    };
    // Carries only the label's opacity: rims and links fade with the label but keep their own hue.
    const glm::vec4 fade{1, 1, 1, color.a};
    // A pass of its own, because a rim drawn together with its letter could cover the edge of the
    // letter before it.
    if (label.rimColor.a > 0 && label.rimWidth > 0)
        for (const PlacedChar& c : lines.chars)
            quad(c, font.Rim(c.codePoint, size, size * label.rimWidth), label.rimColor * fade);
    for (const PlacedChar& c : lines.chars)
        quad(c, font.Glyph(c.codePoint, size), inLink(c) ? linkColor * fade : color);
    if (!links) return;
    // At size 50 the line is 3 pixels thick; at size 12 it would be 0.72 and is raised to 1.
    const float thick = std::max(size * 0.06f, 1.0f);
    for (const PlacedChar& c : lines.chars) {
        if (!inLink(c)) continue;
        // Each character underlines its own advance, so the pieces join up along a line and a link
        // that wraps is underlined on every line it touches.
        const glm::vec2 p = pen(c) - glm::vec2(0, size * 1.07f);
        list.AddQuad(kPlain, clip, look.Map(p - glm::vec2(0, thick)),
                     look.Map(p + glm::vec2(c.advance, 0)), {0, 0}, {1, 1}, linkColor * fade);
    }
}
}  // namespace

const TextMesh::Fitted& TextMesh::Fit(Font& font, const std::string& text, float width,
                                      float height) {
    // Layouts measured with another font, or before its generation changed, no longer match the
    // glyphs, so all of them go.
    if (font_ != &font || generation_ != font.generation()) {
        fitted_.clear();
        font_ = &font;
        generation_ = font.generation();
    }
    // Sizes are rounded to sixteenths of a pixel, so widths of 100 and 100.02 both give 1600 and
    // share a layout. The separators keep digits at the end of the text from running into the
    // width.
    std::string key = text;
    key += '\x1f' + std::to_string(std::lround(width * 16)) + '\x1f' +
           std::to_string(std::lround(height * 16));
    if (auto found = fitted_.find(key); found != fitted_.end()) return found->second;
    // Texts that change every frame (a countdown) would pile up.
    if (fitted_.size() > 1024) fitted_.clear();
    Fitted f;
    // The starting size is 20 for a height of 40, 64 for a height of 200 and 12 for a height of
    // 10.
    f.at = FitText(text, font, width, height, std::clamp(height * 0.5f, kSmallest, kLargest),
                   kSmallest, f.lines);
    // The reference outlives later insertions but not a clearing of the cache, so use it before
    // the next Fit.
    return fitted_.emplace(std::move(key), std::move(f)).first->second;
}

void TextMesh::AddLabel(DrawList& list, Font& font, const Label& label, const Rect& rect,
                        const WidgetLook& look) {
    const glm::vec4 color = label.color * look.tint;
    // A label left out here adds no TextRun either.
    if (label.text.empty() || color.a <= 0.0f || rect.width <= 0 || rect.height <= 0) return;
    const Fitted& f = Fit(font, label.text, rect.width, rect.height);
    // The clip follows the animated box, while the glyphs are placed in the unscaled `rect` and
    // mapped one by one. The TextRun also records the unscaled box.
    const Rect clip = Intersect(look.Map(rect), list.screenRect());
    Glyphs(list, font, f.lines, f.at, rect, color, label, look, clip);
    list.texts.push_back({Shown(label.text, f.lines), rect, f.at.size,
                          static_cast<int>(f.lines.widths.size()), f.lines.cut});
}

void TextMesh::AddRichLabel(DrawList& list, Font& font, const RichLabel& label, const Rect& rect,
                            const WidgetLook& look) {
    const RichText& text = label.parsed();
    const glm::vec4 color = label.color * look.tint;
    if (text.plain.empty() || label.fontSize <= 0 || color.a <= 0.0f) return;
    // The label's own layout, so Fit and its cache play no part; the font only supplies the glyph
    // pictures. The link spans are compared with byte offsets of the plain text.
    const TextLines& lines = label.layout();
    const TextPlacement& at = label.placement();
    const Rect clip = Intersect(look.Map(rect), list.screenRect());
    Glyphs(list, font, lines, at, rect, color, label, look, clip, &text.links, label.linkColor);
    list.texts.push_back({Shown(text.plain, lines), rect, at.size,
                          static_cast<int>(lines.widths.size()), lines.cut});
}

}  // namespace Engine
