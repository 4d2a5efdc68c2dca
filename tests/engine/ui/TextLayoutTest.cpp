/*
 * Tests LayOutText and NextCodePoint with a fixed advance of 10 for each character, so a width of
 * 100 holds ten. Lines turns the placed characters back into one string per line, using DecodeUtf8
 * to find where each character ends. The cases cover line breaking for Latin and Japanese text,
 * the cut at a line limit, the widths reported, and decoding of damaged UTF-8.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/ui/TextLayout.h"

namespace {

// The code points of UTF-8 text with their byte offsets.
std::vector<std::pair<size_t, char32_t>> DecodeUtf8(const std::string& s) {
    std::vector<std::pair<size_t, char32_t>> out;
    // The loop has no step of its own: NextCodePoint moves i past what it read, which is why the
    // start is kept in a separate variable first.
    for (size_t i = 0; i < s.size();) {
        const size_t at = i;
        out.emplace_back(at, Engine::NextCodePoint(s, i));
    }
    return out;
}

// Every character 10 units wide, lines 20 apart: the lines as strings.
std::vector<std::string> Lines(const std::string& text, float width) {
    const Engine::TextLines lines = Engine::LayOutText(
        text, [](char32_t) { return 10.0f; }, 20.0f, width);
    std::vector<std::string> out(lines.widths.size());
    std::vector<std::pair<size_t, char32_t>> chars = DecodeUtf8(text);
    for (const Engine::PlacedChar& c : lines.chars) {
        // A placed character knows only its first byte, so its end is the start of the next one in
        // the source, or the end of the text for the last: "アイ" gives 0..3 and 3..6.
        size_t end = text.size();
        for (size_t i = 0; i + 1 < chars.size(); ++i)
            if (chars[i].first == c.byte) end = chars[i + 1].first;
        out[static_cast<size_t>(c.line)] += text.substr(c.byte, end - c.byte);
    }
    return out;
}

TEST(TextLayout, BreaksWhereTheBoxEndsAtSpacesOrBetweenCjkCharacters) {
    using L = std::vector<std::string>;
    // Where a rule forbids a break, the character before moves down too: five fit in "ありがとう。", but
    // the full stop may not open a line, so "う" goes with it. A katakana run is split only when it
    // is longer than a line by itself. Spaces at a break stay on the upper line, line feeds are
    // not placed, and an empty text still has one line.
    struct Case {
        const char* name;
        std::string text;
        float width;
        L lines;
    } cases[] = {
        {"fits", "Agree", 100, {"Agree"}},
        {"at the last space", "Try again later", 100, {"Try again ", "later"}},
        {"explicit break", "a\nb", 100, {"a", "b"}},
        {"a word longer than the box", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
        {"between kana", "アイテムをタップ", 50, {"アイテムを", "タップ"}},
        {"a full stop does not open a line", "ありがとう。", 50, {"ありがと", "う。"}},
        {"not inside a katakana run", "最初のステージへ", 50, {"最初の", "ステージへ"}},
        {"a small kana does not open a line", "あきょう", 20, {"あ", "きょ", "う"}},
        {"the long vowel does not open a line", "あいうカー", 40, {"あいう", "カー"}},
        {"an opening bracket does not close a line", "あい「う」", 30, {"あい", "「う」"}},
        {"a katakana run longer than the box", "ステージステージ", 50, {"ステージス", "テージ"}},
        {"no wrapping without a width", "Try again later", 0, {"Try again later"}},
        {"empty", "", 100, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
}

// A line limit lays out no further than it, and the last line ends in an ellipsis that fits.
TEST(TextLayout, ALineLimitCutsTheTextWithAnEllipsis) {
    // The ellipsis takes up a character's width as well. With ten to a line, the endless word
    // keeps nine letters before it, and "aaaa bbbb cccc" gives up the space after its second word.
    struct Case {
        const char* name;
        std::string text;
        int maxLines;
        std::vector<std::string> lines;
        bool cut;
    } cases[] = {
        {"fits", "one two", 2, {"one two"}, false},
        {"cut at a break", "one\ntwo\nthree", 2, {"one", "two…"}, true},
        {"cut inside a line", "aaaa bbbb cccc", 1, {"aaaa bbbb…"}, true},
        {"a word longer than the box",
         std::string(30000, 'w'),
         2,
         {"wwwwwwwwww", "wwwwwwwww…"},
         true},
        {"a last empty line is no cut", "one\n", 1, {"one"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::TextLines lines = Engine::LayOutText(
            c.text, [](char32_t) { return 10.0f; }, 20.0f, 100, c.maxLines);
        std::vector<std::string> shown(lines.widths.size());
        // The ellipsis is not in the source text, so it cannot be copied from there. For the rest
        // one byte is enough, because these texts are plain ASCII.
        for (const Engine::PlacedChar& ch : lines.chars)
            shown[static_cast<size_t>(ch.line)] +=
                ch.codePoint == U'…' ? std::string("…") : c.text.substr(ch.byte, 1);
        EXPECT_EQ(shown, c.lines);
        EXPECT_EQ(lines.cut, c.cut);
        EXPECT_LE(lines.widest(), 100);
    }
}

TEST(TextLayout, TrailingSpacesDoNotCountInALinesWidth) {
    const Engine::TextLines lines = Engine::LayOutText(
        "Try again later", [](char32_t) { return 10.0f; }, 20, 100);
    // "Try again " is placed with ten characters but measures 90, as its trailing space is left
    // out.
    EXPECT_EQ(lines.widths, (std::vector<float>{90, 50}));
    EXPECT_EQ(lines.height(), 40);
}

TEST(TextLayout, BadUtf8ReadsAsReplacementCharactersWithoutReadingPastTheEnd) {
    // The literal is split because a "b" right after \x81 would be read as another hex digit.
    const std::string text =
        "a\xE3\x81"
        "b\xFF";  // a kana cut short, then a stray byte
    const auto chars = DecodeUtf8(text);
    // Five bytes give five code points: each byte of the broken kana becomes a replacement
    // character of its own, and the "b" after it survives.
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].second, U'a');
    EXPECT_EQ(chars[1].second, U'\uFFFD');
    EXPECT_EQ(chars[4].second, U'\uFFFD');
    EXPECT_EQ(DecodeUtf8("設定").size(), 2u);
}

}  // namespace
