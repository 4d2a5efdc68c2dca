#pragma once
// A label whose text is rich-text markup (see RichText.h), laid out from the top-left corner of
// the object's RectTransform at fontSize with the world's font (Fonts::Of), wrapped at the box's
// width and cut (with an ellipsis) at the last line that fits its height; style tags are not
// sized. A caption (a rich label on a button or toggle, or on its child) is fitted and
// centred as a plain label is (Label.h, FitText), its fontSize the largest it takes. The same
// layout is what a renderer draws and what a press is looked up in, so a press lands on the link
// drawn under it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class RichLabel : public Label {
  public:
    float fontSize = 36.0f;                         // pixels
    glm::vec4 linkColor{0.25f, 0.45f, 1.0f, 1.0f};  // of the links' letters and underlines

    // The lines of the parsed text in the box as it stands (laid out again only when the text,
    // the size, the box or the font changed).
    const TextLines& layout() const;
    // Where the lines of layout() go in the box (laid out again when needed, as layout()).
    const TextPlacement& placement() const;
    // Whether it captions a button or toggle (a selectable other than a click handler on its
    // object or its parent).
    bool IsCaption() const;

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
    struct LaidOut {
        std::string text;
        float size = 0, width = 0, height = 0;
        const void* font = nullptr;
        uint64_t generation = 0;
        bool caption = false;
        TextLines lines;
        TextPlacement at;
    };
    mutable LaidOut laidOut_;
    mutable bool hasLayout_ = false;
    int LinkAtByte(size_t at) const;
};

}  // namespace Engine
