#include "engine/ui/RichLabel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(RichLabel, "RichLabel");

namespace {

bool IsLead(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The byte offset of column `col` of the line starting at `lineStart`; npos past its end.
size_t OffsetOf(const std::string& s, size_t lineStart, long col) {
    long seen = -1;
    for (size_t i = lineStart; i < s.size() && s[i] != '\n'; ++i)
        if (IsLead(s[i]) && ++seen == col) return i;
    return std::string::npos;
}

}  // namespace

const RichText& RichLabel::parsed() const {
    if (!hasParsed_ || parsedFrom_ != text) {
        parsed_ = ParseRichText(text);
        parsedFrom_ = text;
        hasParsed_ = true;
    }
    return parsed_;
}

void RichLabel::SetDrawnLayout(std::vector<GlyphBox> boxes) {
    drawn_ = std::move(boxes);
    drawnFor_ = text;
}

const std::vector<GlyphBox>* RichLabel::DrawnLayout() const {
    return !drawn_.empty() && drawnFor_ == text ? &drawn_ : nullptr;
}

int RichLabel::LinkAtByte(size_t at) const {
    const RichText& t = parsed();
    for (size_t i = 0; i < t.links.size(); ++i)
        if (at >= t.links[i].begin && at < t.links[i].end) return static_cast<int>(i);
    return -1;
}

int RichLabel::FindIntersectingLink(const glm::vec2& screen) const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return -1;
    Rect r = rect->screenRect();
    if (const auto* drawn = DrawnLayout()) {
        const glm::vec2 p{screen.x - r.x, r.y + r.height - screen.y};
        for (const GlyphBox& b : *drawn)
            if (p.x >= b.x && p.x < b.x + b.width && p.y >= b.y && p.y < b.y + b.height)
                return LinkAtByte(b.byte);
        return -1;
    }
    if (fontSize <= 0) return -1;
    double lineF = std::floor((r.y + r.height - screen.y) / (fontSize * 1.2));
    double colF = std::floor((screen.x - r.x) / (fontSize * 0.5));
    if (lineF < 0 || colF < 0 || !std::isfinite(lineF) || !std::isfinite(colF)) return -1;
    const RichText& t = parsed();
    size_t lineStart = 0;
    for (long line = static_cast<long>(lineF); line > 0; --line) {
        lineStart = t.plain.find('\n', lineStart);
        if (lineStart == std::string::npos) return -1;
        ++lineStart;
    }
    size_t at = OffsetOf(t.plain, lineStart, static_cast<long>(colF));
    if (at == std::string::npos) return -1;
    return LinkAtByte(at);
}

glm::vec2 RichLabel::LinkPoint(int index, size_t n) const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    const RichText& t = parsed();
    if (!rect || index < 0 || static_cast<size_t>(index) >= t.links.size()) return {0, 0};
    size_t at = t.links[static_cast<size_t>(index)].begin;
    for (; n > 0 && at < t.plain.size(); --n) do
            ++at;
        while (at < t.plain.size() && !IsLead(t.plain[at]));
    Rect r = rect->screenRect();
    if (const auto* drawn = DrawnLayout()) {
        for (const GlyphBox& b : *drawn)
            if (b.byte == at)
                return {r.x + b.x + b.width * 0.5f, r.y + r.height - b.y - b.height * 0.5f};
        return {0, 0};
    }
    long line = 0, col = 0;
    for (size_t i = 0; i < at; ++i) {
        if (t.plain[i] == '\n') {
            ++line;
            col = 0;
        } else if (IsLead(t.plain[i])) {
            ++col;
        }
    }
    return {r.x + (static_cast<float>(col) + 0.5f) * fontSize * 0.5f,
            r.y + r.height - (static_cast<float>(line) + 0.5f) * fontSize * 1.2f};
}

void RichLabel::BindFields(FieldReader& r) {
    Label::BindFields(r);
    r("fontSize", fontSize);
}

}  // namespace Engine
