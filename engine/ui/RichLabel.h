#pragma once
// A label whose text is rich-text markup (see RichText.h), laid out plainly so a test can point
// at a word: lines from the top-left corner of the object's RectTransform, every character one
// cell of fontSize/2 by fontSize * 1.2 pixels, no wrapping, style tags not sized. A renderer that
// lays the text out otherwise hands its layout over (SetDrawnLayout), so a press lands on the
// link drawn under it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

namespace Engine {

// One drawn character: its byte offset in RichText::plain and its box, in pixels from the top-left
// corner of the label's rectangle (x to the right, y down).
struct GlyphBox {
    size_t byte = 0;
    float x = 0, y = 0, width = 0, height = 0;
};

class RichLabel : public Label {
  public:
    float fontSize = 36.0f;  // pixels

    // The boxes of the characters as drawn; used by the two lookups below while `text` is what
    // they were laid out for, after which the plain cell layout applies again.
    void SetDrawnLayout(std::vector<GlyphBox> boxes);

    // The parsed text (parsed again only when `text` changed).
    const RichText& parsed() const;
    // The index of the link under a screen point, or -1 (no link there, or no RectTransform).
    int FindIntersectingLink(const glm::vec2& screen) const;
    // The screen point at the middle of the `n`th character (code point) of link `index`; for
    // tests and the headless bot. The origin when there is no such link.
    glm::vec2 LinkPoint(int index, size_t n = 0) const;

    void BindFields(FieldReader& r) override;

  private:
    mutable std::string parsedFrom_;
    mutable RichText parsed_;
    mutable bool hasParsed_ = false;
    std::vector<GlyphBox> drawn_;
    std::string drawnFor_;
    // The drawn layout, when it is that of the current text; else null.
    const std::vector<GlyphBox>* DrawnLayout() const;
    int LinkAtByte(size_t at) const;
};

}  // namespace Engine
