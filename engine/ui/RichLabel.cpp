/*
 * Turns markup into placed characters and finds which link lies under a screen point. Both
 * parsed() and layout() are const but refill mutable caches when their inputs differ, so a changed
 * text or box is picked up at the next query. Placement, hit testing and LinkPoint go through
 * layout() and so agree on where a character is. The references handed out point into those
 * caches, and a later call may overwrite what they show.
 */
#include "engine/ui/RichLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Font.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(RichLabel, "RichLabel");

namespace {
// UTF-8 continuation bytes have 10 as their top two bits; a byte without them begins a character.
bool IsLead(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

const RichText& RichLabel::parsed() const {
    // The flag makes the first call parse even when `text` is empty and so equals the empty
    // parsedFrom_.
    if (!hasParsed_ || parsedFrom_ != text) {
        parsed_ = ParseRichText(text);
        parsedFrom_ = text;
        hasParsed_ = true;
    }
    return parsed_;
}

const TextLines& RichLabel::layout() const {
    const RichText& t = parsed();
    const auto* rect = gameObject().GetComponent<RectTransform>();
    const Rect r = rect ? rect->screenRect() : Rect{};
    Font& font = Fonts::Of(world()).current();
    LaidOut& l = laidOut_;
    const bool caption = IsCaption();
    // The key holds the plain text, not the markup, so changing only style tags keeps the lines.
    // The generation catches a change within the same font object.
    if (hasLayout_ && l.text == t.plain && l.size == fontSize && l.width == r.width &&
        l.height == r.height && l.font == &font && l.generation == font.generation() &&
        l.caption == caption)
        return l.lines;
    const float size = std::max(fontSize, 0.0f);
    const float lineHeight = font.LineHeight(size);
    if (caption) {
        // The smallest size to try is 12 pixels, or fontSize itself when that is lower, so the
        // range is not reversed.
        l.at = FitText(t.plain, font, r.width, r.height, size, std::min(size, 12.0f), l.lines);
    } else {
        // Only the lines the box can show are laid out: a long text costs no more than a short
        // one.
        const int fit = lineHeight > 0 && std::isfinite(r.height / lineHeight)
                            ? static_cast<int>(std::clamp(r.height / lineHeight, 1.0f, 1e6f))
                            : 1;
        // A box 100 high with lines of 40 gives 2.5, cast down to 2 lines; a box lower than one
        // line still gets one.
        l.lines = LayOutText(
            t.plain, [&](char32_t c) { return font.Advance(c, size); }, lineHeight, r.width, fit);
        l.at = {size, 0, 0};
    }
    l.caption = caption;
    l.text = t.plain;
    // Stored unclamped, because the check above compares the raw field; storing `size` would lay a
    // negative fontSize out again on each call.
    l.size = fontSize;
    l.width = r.width;
    l.height = r.height;
    l.font = &font;
    l.generation = font.generation();
    hasLayout_ = true;
    return l.lines;
}

const TextPlacement& RichLabel::placement() const {
    // Refreshes laidOut_.at together with the lines; reading it without this call could give the
    // placement of an older text or box.
    layout();
    return laidOut_.at;
}

bool RichLabel::IsCaption() const {
    // A click handler only makes the text itself pressable (its links): that captions nothing.
    auto captioned = [](const GameObject* o) {
        if (!o) return false;
        for (const Selectable* s : o->GetComponents<Selectable>())
            if (!dynamic_cast<const PointerClickHandler*>(s)) return true;
        return false;
    };
    return captioned(&gameObject()) || captioned(gameObject().parent());
}

// Byte offsets join the two results: PlacedChar::byte and the link spans both index the plain
// text.
int RichLabel::LinkAtByte(size_t at) const {
    const RichText& t = parsed();
    for (size_t i = 0; i < t.links.size(); ++i)
        if (at >= t.links[i].begin && at < t.links[i].end) return static_cast<int>(i);
    return -1;
}

int RichLabel::FindIntersectingLink(const glm::vec2& screen) const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect || fontSize <= 0) return -1;
    const Rect r = rect->screenRect();
    const TextLines& lines = layout();
    const TextPlacement& at = placement();
    for (size_t i = 0; i < lines.chars.size(); ++i) {
        const PlacedChar& c = lines.chars[i];
        // The ellipsis carries a byte offset from the text it replaces, which may lie in a link,
        // so it is left out before it can match.
        if (lines.cut && i + 1 == lines.chars.size()) break;  // the ellipsis
        const glm::vec2 cell = CellOf(lines, at, c, r);
        // The cell's top left is its origin and y runs up. The left and top edges count and the
        // right and bottom ones do not, so a point on a shared edge belongs to one character.
        if (screen.x >= cell.x && screen.x < cell.x + c.advance && screen.y <= cell.y &&
            screen.y > cell.y - lines.lineHeight)
            return LinkAtByte(c.byte);
    }
    return -1;
}

glm::vec2 RichLabel::LinkPoint(int index, size_t n) const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    const RichText& t = parsed();
    if (!rect || index < 0 || static_cast<size_t>(index) >= t.links.size()) return {0, 0};
    size_t at = t.links[static_cast<size_t>(index)].begin;
    // Steps n characters on from the link's first byte. Over a three-byte character `at` moves by
    // 3, since its two continuation bytes are not leads.
    for (; n > 0 && at < t.plain.size(); --n) do
            ++at;
        while (at < t.plain.size() && !IsLead(t.plain[at]));
    const Rect r = rect->screenRect();
    const TextLines& lines = layout();
    for (size_t i = 0; i < lines.chars.size(); ++i) {
        const PlacedChar& c = lines.chars[i];
        if (lines.cut && i + 1 == lines.chars.size()) break;
        // A character without a cell, such as a newline or one that was cut off, matches nothing
        // here and the origin is returned.
        if (c.byte == at)
            return CellOf(lines, placement(), c, r) +
                   glm::vec2(c.advance * 0.5f, -lines.lineHeight * 0.5f);
    }
    return {0, 0};
}

void RichLabel::BindFields(FieldReader& r) {
    Label::BindFields(r);
    r("fontSize", fontSize);
    r("linkColor", linkColor);
}

}  // namespace Engine
