#pragma once
// Lines of text laid out in a box of a given width: broken at '\n', and where a line would run
// past the width, after its last space or between two CJK characters (a word longer than the box
// breaks where it must). Positions are in the caller's units, y down from the box's top.
#include <functional>
#include <string>
#include <vector>

namespace Desktop {

struct PlacedChar {
    size_t byte = 0;  // where the character starts in the text
    char32_t codePoint = 0;
    float x = 0;  // pen position on its line
    float advance = 0;
    int line = 0;
};

struct TextLines {
    std::vector<PlacedChar> chars;  // every character but the line breaks, in text order
    std::vector<float> widths;      // of each line
    float lineHeight = 0;
    float height() const { return lineHeight * static_cast<float>(widths.size()); }
};

// The code points of UTF-8 text with their byte offsets; a bad byte reads as U+FFFD.
std::vector<std::pair<size_t, char32_t>> DecodeUtf8(const std::string& text);

// Lays out `text`, `advance` giving each code point's width, `lineHeight` apart; `maxWidth` <= 0
// never wraps.
TextLines LayOutText(const std::string& text, const std::function<float(char32_t)>& advance,
                     float lineHeight, float maxWidth);

}  // namespace Desktop
