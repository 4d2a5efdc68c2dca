#pragma once
// Lines of text laid out in a box of a given width: broken at '\n', and where a line would run
// past the width, after its last space or between two CJK characters, but never inside a run of
// katakana, before a small kana or a closing mark, or after an opening bracket (a word longer
// than the box breaks where it must). With a line limit, the layout stops there and the last
// line ends in an ellipsis, so a long text costs only what shows. Positions are in the caller's
// units, y down from the box's top.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace Engine {

class Font;

struct PlacedChar {
    size_t byte = 0;  // where the character starts in the text (the ellipsis: where the cut is)
    char32_t codePoint = 0;
    float x = 0;  // pen position on its line
    float advance = 0;
    int line = 0;
};

struct TextLines {
    std::vector<PlacedChar> chars;  // every character but the line breaks, in text order
    std::vector<float> widths;      // of each line
    float lineHeight = 0;
    bool cut = false;     // the line limit left text out (the last character is then an ellipsis)
    bool forced = false;  // a word longer than the width was broken where it had to be
    // The lines' total height and the widest line's width.
    float height() const { return lineHeight * static_cast<float>(widths.size()); }
    float widest() const;
};

// The code point at byte `at` of UTF-8 text and the byte after it; a bad byte reads as U+FFFD.
char32_t NextCodePoint(const std::string& text, size_t& at);

// Lays out `text`, `advance` giving each code point's width, `lineHeight` apart; `maxWidth` <= 0
// never wraps; `maxLines` > 0 keeps at most that many lines.
TextLines LayOutText(const std::string& text, const std::function<float(char32_t)>& advance,
                     float lineHeight, float maxWidth, int maxLines = 0);

// The width of `text` on one line; stops counting (returning more than `limit`) once past it, and
// returns -1 when the text holds a line break.
float OneLineWidth(const std::string& text, const std::function<float(char32_t)>& advance,
                   float limit);

// A layout placed in a box: its font size, how far its lines move right, (box width - line
// width) * align, and how far below the box's top its first line starts.
struct TextPlacement {
    float size = 0;
    float align = 0;
    float top = 0;
};

// The top-left corner of character `c`'s cell on the screen (y up) in `box`.
glm::vec2 CellOf(const TextLines& lines, const TextPlacement& at, const PlacedChar& c,
                 const Rect& box);

// How `text` fits a box of `width` x `height`, centred both ways: on one line at the largest size
// from `largest` down to half that, inside a padding; else wrapped at the largest size from
// `largest` down to `smallest` whose lines fit without breaking inside a word; else at `smallest`,
// cut where the box ends. Lays
// out no more lines than the box shows (and one more while trying a size).
TextPlacement FitText(const std::string& text, Font& font, float width, float height, float largest,
                      float smallest, TextLines& lines);

}  // namespace Engine
