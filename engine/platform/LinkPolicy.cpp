#include "engine/platform/LinkPolicy.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/net/HttpText.h"

namespace Engine {

namespace {

struct Range {
    char32_t first, last;
};

// Code points that show nothing, turn the text around or break it: controls (C0, C1), spaces
// and separators, format characters, default-ignorable ones, private use, and noncharacters.
constexpr Range kHidden[] = {
    {0x0000, 0x0020},    {0x007F, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},
    {0x061C, 0x061C},    {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},    {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},
    {0x3000, 0x3000},    {0x3164, 0x3164},   {0xD800, 0xF8FF},   {0xFDD0, 0xFDEF},
    {0xFE00, 0xFE0F},    {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},
    {0x110BD, 0x110BD},  {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    {0xF0000, 0x10FFFF},
};

bool Hidden(char32_t c) {
    if ((c & 0xFFFE) == 0xFFFE) return true;  // U+xxFFFE and U+xxFFFF in every plane
    return std::any_of(std::begin(kHidden), std::end(kHidden),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

// The code point starting at `i` (advancing it), none for a malformed or overlong sequence.
std::optional<char32_t> NextCodePoint(const std::string& s, size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4 || i + static_cast<size_t>(extra) > s.size()) return std::nullopt;
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(s[i++]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[extra] || c > 0x10FFFF) return std::nullopt;
    return c;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && SameWordIgnoringCase(s.substr(0, prefix.size()), prefix);
}

}  // namespace

bool IsOpenableLink(const std::string& url) {
    if (url.size() > kMaxLinkBytes) return false;
    size_t host = 0;
    if (StartsWithNoCase(url, "https://"))
        host = 8;
    else if (StartsWithNoCase(url, "http://"))
        host = 7;
    else
        return false;
    if (host >= url.size() || url[host] == '/' || url[host] == '?' || url[host] == '#')
        return false;
    for (size_t i = 0; i < url.size();) {
        const std::optional<char32_t> c = NextCodePoint(url, i);
        if (!c || Hidden(*c)) return false;
    }
    return true;
}

}  // namespace Engine
