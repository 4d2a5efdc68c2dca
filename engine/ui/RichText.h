#pragma once
// The markup of rich-text labels, parsed into the text shown and its link spans. Known tags:
// <b> <i> <u> <size=..> <line-height=..> <#rrggbb> <color=..> <link=ID> and their closing forms;
// style tags are dropped (the layout does not size by them). Anything else between < and > stays
// text. A link left open ends with the text; a link opened inside another ends the first.
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

struct LinkSpan {
    std::string id;    // what <link=ID> named, quotes removed
    size_t begin = 0;  // byte offsets into RichText::plain, end exclusive
    size_t end = 0;
};

struct RichText {
    std::string plain;            // the text shown, UTF-8, lines split at '\n'
    std::vector<LinkSpan> links;  // in text order
};

// Parses `markup`; never throws on content.
RichText ParseRichText(const std::string& markup);

}  // namespace Engine
