/*
 * Breaks UTF-8 text into lines of placed characters and looks for a font size that suits a box.
 * LayOutText decodes one code point at a time and sets it at the pen; on overflow Layout::BreakAt
 * moves the tail of the line down, or hands over to Cut at the line limit. FitText repeats this at
 * shrinking sizes, and CellOf turns the result into screen positions. A character's x runs from
 * the left edge of its own line, and `widths` has one entry for each line begun.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace Engine {

namespace {
bool IsCjk(char32_t c) {
    return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}
bool IsKatakana(char32_t c) {
    return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF66 && c <= 0xFF9F);
}
bool Among(char32_t c, std::u32string_view marks) {
    return marks.find(c) != std::u32string_view::npos;
}
// Marks that may not open a line: stops, commas, closing brackets, small kana, the long vowel.
bool NoLineStart(char32_t c) {
    return Among(c,
                 U"、。，．・：；！？」』）】〕〉》ー…‥々ゝゞヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォ"
                 U"ッャュョヮヵヶ!?.,:;)]}");
}
// Marks that may not close a line: opening brackets.
bool NoLineEnd(char32_t c) { return Among(c, U"「『（【〔〈《([{"); }
// A break may follow a run of spaces but not split it, so the spaces stay on the upper line. Words
// of other scripts and runs of katakana stay whole; elsewhere next to a CJK character a break is
// allowed unless the marks above forbid it.
bool BreakAllowed(char32_t before, char32_t here) {
    if (before == U' ') return here != U' ';
    if (!IsCjk(before) && !IsCjk(here)) return false;
    if (IsKatakana(before) && IsKatakana(here)) return false;
    return !NoLineStart(here) && !NoLineEnd(before);
}
}  // namespace

float TextLines::widest() const {
    return widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
}

// Needs i < s.size(). The bytes E3 81 82 give 3, then 0xC1, then 0x3042, and move `i` by 3. A
// malformed or truncated sequence yields U+FFFD and moves `i` by one byte, so a caller's loop
// makes progress on bad input.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80         ? 0
                      : (b >> 5) == 6  ? 1
                      : (b >> 4) == 14 ? 2
                      : (b >> 3) == 30 ? 3
                                       : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
        const auto t = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        ok = (t & 0xC0) == 0x80;
        c = (c << 6) | (t & 0x3F);
    }
    if (!ok) {
        ++i;
        return U'\uFFFD';
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

// Returns -1 on reaching a newline. It stops as soon as the pen passes `limit`, so a result above
// the limit says only that the text is too wide, not how wide.
float OneLineWidth(const std::string& text, const std::function<float(char32_t)>& advance,
                   float limit) {
    float pen = 0;
    for (size_t i = 0; i < text.size() && pen <= limit;) {
        const char32_t c = NextCodePoint(text, i);
        if (c == U'\n') return -1;
        pen += advance(c);
    }
    return pen;
}

namespace {
// Builds the lines of one layout.
struct Layout {
    TextLines out;
    // A reference: the function must outlive this Layout.
    const std::function<float(char32_t)>& advance;
    float maxWidth;
    size_t maxLines;
    size_t lineFirst = 0;  // index in out.chars of the current line's first character

    float Width(size_t from, size_t to) const {
        return to > from ? out.chars[to - 1].x + out.chars[to - 1].advance - out.chars[from].x
                         : 0.0f;
    }
    // Ends the current line before character `from`; trailing spaces are not part of its width.
    void CloseLine(size_t from) {
        size_t last = from;
        while (last > lineFirst && out.chars[last - 1].codePoint == U' ') --last;
        out.widths.back() = Width(lineFirst, last);
    }
    // Moves characters [from, end) to a new line; false (and the text cut) past the line limit.
    bool BreakAt(size_t from, size_t cutByte) {
        CloseLine(from);
        if (maxLines > 0 && out.widths.size() >= maxLines) {
            Cut(from, cutByte);
            return false;
        }
        // Moves the tail back to the left edge: characters at 60 and 70 land at 0 and 10. After a
        // newline there is nothing to move and the shift is 0. The new line's index is the count
        // of widths before the push below.
        const float shift = from < out.chars.size() ? out.chars[from].x : 0.0f;
        for (size_t k = from; k < out.chars.size(); ++k) {
            out.chars[k].x -= shift;
            out.chars[k].line = static_cast<int>(out.widths.size());
        }
        out.widths.push_back(0);
        lineFirst = from;
        return true;
    }
    // Drops characters [from, end) and ends the last line in an ellipsis that fits the width.
    void Cut(size_t from, size_t cutByte) {
        if (from < out.chars.size()) cutByte = out.chars[from].byte;
        out.chars.resize(from);
        out.cut = true;
        const float dots = advance(U'…');
        // With a width of 100 and dots of 10, a last character ending at 95 is dropped and one
        // ending at 90 stays. Stopping at lineFirst protects the earlier lines; if this line
        // empties, the ellipsis stands at 0 even when it is too wide itself.
        while (out.chars.size() > lineFirst && maxWidth > 0 &&
               (out.chars.back().codePoint == U' ' ||
                out.chars.back().x + out.chars.back().advance + dots > maxWidth)) {
            cutByte = out.chars.back().byte;
            out.chars.pop_back();
        }
        const float x =
            out.chars.size() > lineFirst ? out.chars.back().x + out.chars.back().advance : 0.0f;
        out.chars.push_back({cutByte, U'…', x, dots, static_cast<int>(out.widths.size()) - 1});
        out.widths.back() = x + dots;
    }
};
}  // namespace

// A maxWidth of 0 or less turns wrapping off, and a maxLines of 0 or less removes the line limit.
// Even empty text yields one line, of width 0.
TextLines LayOutText(const std::string& text, const std::function<float(char32_t)>& advance,
                     float lineHeight, float maxWidth, int maxLines) {
    Layout l{{}, advance, maxWidth, static_cast<size_t>(std::max(maxLines, 0))};
    l.out.lineHeight = lineHeight;
    l.out.widths.push_back(0);
    std::vector<PlacedChar>& chars = l.out.chars;
    float pen = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t byte = i;
        const char32_t c = NextCodePoint(text, i);
        if (c == U'\n') {
            const bool full = l.maxLines > 0 && l.out.widths.size() >= l.maxLines;
            if (full && i >= text.size()) break;  // only an empty line is left out
            if (!l.BreakAt(chars.size(), i)) return std::move(l.out);
            pen = 0;
            continue;
        }
        const float a = advance(c);
        chars.push_back({byte, c, pen, a, static_cast<int>(l.out.widths.size()) - 1});
        pen += a;
        // Spaces may hang over the edge, as CloseLine leaves them out of the width. A line's first
        // character stays even when it is wider than the box, since moving it down would only
        // leave an empty line.
        if (maxWidth <= 0 || pen <= maxWidth || c == U' ' || chars.size() - l.lineFirst < 2)
            continue;
        // The last place on this line where a break is allowed.
        size_t at = chars.size() - 1;
        for (; at > l.lineFirst; --at)
            if (BreakAllowed(chars[at - 1].codePoint, chars[at].codePoint)) break;
        // With no allowed break, only the character that overflowed moves down. `forced` records
        // that a run was split, which FitText takes as a sign that the size is too large.
        if (at == l.lineFirst) {
            at = chars.size() - 1;
            l.out.forced = true;
        }
        if (!l.BreakAt(at, byte)) return std::move(l.out);
        // The break has shifted the tail, so the pen restarts from its last character's new end.
        pen = chars.back().x + chars.back().advance;
    }
    l.CloseLine(chars.size());
    return std::move(l.out);
}

glm::vec2 CellOf(const TextLines& lines, const TextPlacement& at, const PlacedChar& c,
                 const Rect& box) {
    const float lineWidth = lines.widths[static_cast<size_t>(c.line)];
    return {box.x + (box.width - lineWidth) * at.align + c.x,
            box.y + box.height - at.top - static_cast<float>(c.line) * lines.lineHeight};
}

namespace {
// The most lines of `lineHeight` a box of `height` shows (at least one).
int LinesIn(float height, float lineHeight) {
    // Catches zero, negative and NaN line heights before the division reaches the cast, and the
    // cap of 1e6 keeps the cast within an int.
    if (!(lineHeight > 0) || !std::isfinite(height / lineHeight)) return 1;
    return static_cast<int>(std::clamp(height / lineHeight, 1.0f, 1e6f));
}
}  // namespace

// Tries three ways in turn: one line with padding, wrapped lines without padding, and last the
// smallest size, taken whatever comes out. `lines` is overwritten by each attempt and ends up
// matching the returned size.
TextPlacement FitText(const std::string& text, Font& font, float width, float height, float largest,
                      float smallest, TextLines& lines) {
    auto advanceAt = [&](float size) {
        return [&font, size](char32_t c) { return font.Advance(c, size); };
    };
    auto placed = [&](float size) {
        return TextPlacement{size, 0.5f, (height - lines.height()) * 0.5f};
    };
    smallest = std::max(smallest, 1.0f);
    largest = std::max(largest, smallest);
    // A box of 200 by 40 gets min(12, 8) = 8 on each side, leaving 184 for the line.
    const float pad = std::min(width * 0.06f, height * 0.2f);
    // From 40 with a smallest of 12, this tries 40, 36, 32.4 and so on, but nothing below 20;
    // smaller sizes are left to wrapping.
    for (float size = largest; size >= std::max(smallest, largest * 0.5f); size *= 0.9f) {
        const float w = OneLineWidth(text, advanceAt(size), width - 2 * pad);
        // A newline rules out a single line at any size, so the remaining sizes are skipped.
        if (w < 0) break;
        if (w <= width - 2 * pad && font.LineHeight(size) <= height) {
            // The width is already checked, so 0 turns wrapping off.
            lines = LayOutText(text, advanceAt(size), font.LineHeight(size), 0, 1);
            return placed(size);
        }
    }
    for (float size = largest; size > smallest; size *= 0.9f) {
        const float lineHeight = font.LineHeight(size);
        lines =
            LayOutText(text, advanceAt(size), lineHeight, width, LinesIn(height, lineHeight) + 1);
        // A split run refuses the size even when everything fits, so smaller text with whole words
        // wins over larger text with a broken one.
        if (!lines.cut && !lines.forced && lines.height() <= height && lines.widest() <= width)
            return placed(size);
    }
    // Here a cut or a split run is accepted, and the line limit is the number the box holds.
    const float lineHeight = font.LineHeight(smallest);
    lines = LayOutText(text, advanceAt(smallest), lineHeight, width, LinesIn(height, lineHeight));
    return placed(smallest);
}

}  // namespace Engine
