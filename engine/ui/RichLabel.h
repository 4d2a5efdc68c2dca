#pragma once
// A label whose text is rich-text markup (see RichText.h), laid out plainly so a test can point
// at a word: lines from the top-left corner of the object's RectTransform, every character one
// cell of fontSize/2 by fontSize * 1.2 pixels, no wrapping, style tags not sized.
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

namespace Engine {

class RichLabel : public Label {
  public:
    float fontSize = 36.0f;  // pixels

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
};

}  // namespace Engine
