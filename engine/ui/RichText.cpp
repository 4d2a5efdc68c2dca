/*
 * Scans markup once from left to right, copying text to the plain string and dropping the tags it
 * knows. Link spans are taken from the length of the plain string at the moment a link opens or
 * closes, so they index the shown text and not the markup.
 */
#include "engine/ui/RichText.h"

#include <string_view>

namespace Engine {
namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool IsStyleTag(std::string_view t) {
    for (std::string_view plain :
         {"b", "/b", "i", "/i", "u", "/u", "/size", "/line-height", "/color"})
        if (t == plain) return true;
    // A prefix with no value after it is not a tag, so it stays in the text.
    for (std::string_view prefix : {"size=", "line-height=", "color="})
        if (StartsWith(t, prefix) && t.size() > prefix.size()) return true;
    return t.size() > 1 && t[0] == '#';
}

std::string Unquote(std::string_view v) {
    // The size test keeps a single quote character from being taken as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

}  // namespace

RichText ParseRichText(const std::string& markup) {
    RichText out;
    bool inLink = false;
    auto closeLink = [&] {
        if (inLink) out.links.back().end = out.plain.size();
        inLink = false;
    };
    for (size_t i = 0; i < markup.size();) {
        size_t close = markup[i] == '<' ? markup.find('>', i + 1) : std::string::npos;
        std::string_view tag;
        if (close != std::string::npos) {
            tag = std::string_view(markup).substr(i + 1, close - i - 1);
            // A second '<' before the '>' means the first is plain text; the later one gets its
            // own try when the scan reaches it.
            if (tag.find('<') != std::string_view::npos) close = std::string::npos;
        }
        if (close == std::string::npos) {
            out.plain += markup[i++];
            continue;
        }
        if (StartsWith(tag, "link=")) {
            closeLink();
            // The span starts empty and closeLink sets its end: with "a" before the link and "bc"
            // inside it, the span runs from 1 to 3.
            out.links.push_back({Unquote(tag.substr(5)), out.plain.size(), out.plain.size()});
            inLink = true;
        } else if (tag == "/link") {
            closeLink();
        } else if (!IsStyleTag(tag)) {
            out.plain += markup[i++];  // not markup: the '<' is text
            continue;
        }
        i = close + 1;
    }
    closeLink();
    return out;
}

}  // namespace Engine
