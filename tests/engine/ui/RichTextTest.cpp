/*
 * Checks that ParseRichText strips known tags from markup and records links as ranges of the
 * remaining text. Each case gives the markup, the plain text and the links, with ranges turned
 * back into words for comparison.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

struct Span {
    std::string id, text;
    bool operator==(const Span&) const = default;
};

// A link's range is half open, from begin up to but not including end, and counts in the plain
// text, not in the markup.
std::vector<Span> Spans(const Engine::RichText& t) {
    std::vector<Span> out;
    for (const auto& l : t.links) out.push_back({l.id, t.plain.substr(l.begin, l.end - l.begin)});
    return out;
}

TEST(RichText, TagsBecomeTextAndLinkSpans) {
    struct Case {
        const char* markup;
        const char* plain;
        std::vector<Span> links;
    };
    // A link with no closing tag runs to the end of the text, and a second opening tag ends the
    // first link, so "1" and "2" get one each. A closing tag alone is dropped, and an empty id
    // still makes a link.
    for (const Case& c : {
             Case{"plain", "plain", {}},
             Case{"<b>Dev</b><size=80%>\n<link=https://t><#0000FF><u>Terms</u></link>",
                  "Dev\nTerms",
                  {{"https://t", "Terms"}}},
             Case{"<link=\"a\">x</link> <link='b'>y</link>", "x y", {{"a", "x"}, {"b", "y"}}},
             Case{"a < b > c", "a < b > c", {}},    // not a tag
             Case{"<unknown>x", "<unknown>x", {}},  // unknown tags stay text
             Case{"x<b", "x<b", {}},                // unclosed
             Case{"<<b>>", "<>", {}},               // the inner one is the tag
             Case{"<link=a>open", "open", {{"a", "open"}}},
             Case{"<link=a>1<link=b>2</link>", "12", {{"a", "1"}, {"b", "2"}}},
             Case{"</link>x", "x", {}},
             Case{"<link=>e</link>", "e", {{"", "e"}}},
             Case{"", "", {}},
         }) {
        SCOPED_TRACE(c.markup);
        Engine::RichText t = Engine::ParseRichText(c.markup);
        EXPECT_EQ(t.plain, c.plain);
        EXPECT_EQ(Spans(t), c.links);
    }
}

}  // namespace
