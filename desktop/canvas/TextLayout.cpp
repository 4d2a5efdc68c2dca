/*
 * Decodes UTF-8 and breaks the text into lines greedily in one pass. Characters are placed at a
 * running pen position; when one goes past the width, the code walks back to the last allowed
 * break and moves everything after it to a new line. Byte offsets are carried along so that
 * callers can match characters to ranges of the source text.
 */
#include "desktop/canvas/TextLayout.h"

namespace Desktop {

namespace {
bool IsCjk(char32_t c) {
    // Hangul syllables are outside these ranges, so Korean text wraps at spaces like Latin text.
    return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}
// Marks that may not open a line (a full stop, a comma, a closing bracket, a small kana).
bool NoLineStart(char32_t c) {
    static constexpr char32_t kMarks[] = {U'、', U'。', U'，', U'．', U'！', U'？', U'」',
                                          U'』', U'）', U'ー', U'っ', U'ッ', U'ゃ', U'ゅ',
                                          U'ょ', U'…',  U'!',  U'?',  U'.',  U',',  U')'};
    for (char32_t m : kMarks)
        if (c == m) return true;
    return false;
}
}  // namespace

std::vector<std::pair<size_t, char32_t>> DecodeUtf8(const std::string& s) {
    std::vector<std::pair<size_t, char32_t>> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        // Keeps the lead byte's payload bits; each following byte adds six. C3 A9 gives 3, then 3
        // * 64 + 0x29 = 0xE9, an e with an acute accent.
        char32_t c = extra == 0   ? b
                     : extra == 1 ? (b & 0x1F)
                     : extra == 2 ? (b & 0x0F)
                                  : (b & 0x07);
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (t & 0xC0) == 0x80;
            c = (c << 6) | (t & 0x3F);
        }
        if (!ok) {
            out.emplace_back(i, U'\uFFFD');
            // Skipping a single byte lets decoding pick up again at the next valid lead byte; a
            // sequence cut short yields one replacement for each of its bytes.
            ++i;
            continue;
        }
        out.emplace_back(i, c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

TextLines LayOutText(const std::string& text, const std::function<float(char32_t)>& advance,
                     float lineHeight, float maxWidth) {
    TextLines out;
    out.lineHeight = lineHeight;
    // There is one line from the start, so empty text still has the height of one line.
    out.widths.push_back(0);
    size_t lineFirst = 0;  // index in out.chars of the current line's first character
    auto width = [&](size_t from, size_t to) {
        return to > from ? out.chars[to - 1].x + out.chars[to - 1].advance - out.chars[from].x
                         : 0.0f;
    };
    // Moves characters [from, end) to a new line.
    auto breakAt = [&](size_t from) {
        size_t last = from;  // trailing spaces of the old line are not part of its width
        while (last > lineFirst && out.chars[last - 1].codePoint == U' ') --last;
        out.widths.back() = width(lineFirst, last);
        // The moved characters slide left so that the first starts at 0. At a '\n' there is
        // nothing to move.
        const float shift = from < out.chars.size() ? out.chars[from].x : 0.0f;
        for (size_t k = from; k < out.chars.size(); ++k) {
            out.chars[k].x -= shift;
            out.chars[k].line = static_cast<int>(out.widths.size());
        }
        out.widths.push_back(0);
        lineFirst = from;
    };
    float pen = 0;
    for (const auto& [byte, c] : DecodeUtf8(text)) {
        if (c == U'\n') {
            breakAt(out.chars.size());
            pen = 0;
            continue;
        }
        const float a = advance(c);
        out.chars.push_back({byte, c, pen, a, static_cast<int>(out.widths.size()) - 1});
        pen += a;
        // Spaces may hang over the edge, and a line keeps at least one character, however narrow
        // the box.
        if (maxWidth <= 0 || pen <= maxWidth || c == U' ' || out.chars.size() - lineFirst < 2)
            continue;
        // Find the last place on this line where a break is allowed.
        size_t at = out.chars.size() - 1;
        // With advances of 10 and a width of 50, "ab cdefg" overflows at the e. The walk stops
        // before the c, leaving "ab" with width 20, and c, d, e move to 0, 10, 20 with the pen at
        // 30.
        for (; at > lineFirst; --at) {
            const char32_t before = out.chars[at - 1].codePoint, here = out.chars[at].codePoint;
            if (before == U' ' && here != U' ') break;
            // A full stop that overflows takes the character before it along to the new line.
            if ((IsCjk(before) || IsCjk(here)) && !NoLineStart(here)) break;
        }
        // Without an allowed break, only the character that overflowed moves down.
        if (at == lineFirst) at = out.chars.size() - 1;
        breakAt(at);
        pen = out.chars.back().x + out.chars.back().advance;
    }
    size_t last = out.chars.size();
    while (last > lineFirst && out.chars[last - 1].codePoint == U' ') --last;
    out.widths.back() = width(lineFirst, last);
    return out;
}

}  // namespace Desktop
