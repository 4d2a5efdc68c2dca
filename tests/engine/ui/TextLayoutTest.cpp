#include <gtest/gtest.h>

#include "desktop/canvas/TextLayout.h"

namespace {

// Every character 10 units wide, lines 20 apart: the lines as strings.
std::vector<std::string> Lines(const std::string& text, float width) {
    const Desktop::TextLines lines = Desktop::LayOutText(
        text, [](char32_t) { return 10.0f; }, 20.0f, width);
    std::vector<std::string> out(lines.widths.size());
    std::vector<std::pair<size_t, char32_t>> chars = Desktop::DecodeUtf8(text);
    for (const Desktop::PlacedChar& c : lines.chars) {
        size_t end = text.size();
        for (size_t i = 0; i + 1 < chars.size(); ++i)
            if (chars[i].first == c.byte) end = chars[i + 1].first;
        out[static_cast<size_t>(c.line)] += text.substr(c.byte, end - c.byte);
    }
    return out;
}

TEST(TextLayout, BreaksWhereTheBoxEndsAtSpacesOrBetweenCjkCharacters) {
    using L = std::vector<std::string>;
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
        {"no wrapping without a width", "Try again later", 0, {"Try again later"}},
        {"empty", "", 100, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
}

TEST(TextLayout, TrailingSpacesDoNotCountInALinesWidth) {
    const Desktop::TextLines lines = Desktop::LayOutText(
        "Try again later", [](char32_t) { return 10.0f; }, 20, 100);
    EXPECT_EQ(lines.widths, (std::vector<float>{90, 50}));
    EXPECT_EQ(lines.height(), 40);
}

TEST(TextLayout, BadUtf8ReadsAsReplacementCharactersWithoutReadingPastTheEnd) {
    const std::string text =
        "a\xE3\x81"
        "b\xFF";  // a kana cut short, then a stray byte
    const auto chars = Desktop::DecodeUtf8(text);
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].second, U'a');
    EXPECT_EQ(chars[1].second, U'\uFFFD');
    EXPECT_EQ(chars[4].second, U'\uFFFD');
    EXPECT_EQ(Desktop::DecodeUtf8("設定").size(), 2u);
}

}  // namespace
