#pragma once
// The quads of text widgets, laid out with the world's font (Fonts::Of): a plain label centred in
// its box (see Label.h), a rich label as its own layout places it (see RichLabel.h), with links
// in their colour and underlined. Every glyph gets its rim under it, and nothing shows outside the
// label's box. Keeps the fitted layouts of recent label texts.
#include <string>
#include <unordered_map>

#include "engine/canvas/DrawList.h"
#include "engine/canvas/WidgetLook.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class Font;
class Label;
class RichLabel;

class TextMesh {
  public:
    static constexpr float kLargest = 64.0f, kSmallest = 12.0f;  // a plain label's font sizes

    // A plain label's layout: its font size and lines.
    struct Fitted {
        float size = 0;
        TextLines lines;
        bool padded = false;  // on one line inside the box's padding
    };

    // Adds a plain label laid out in `rect`.
    void AddLabel(DrawList& list, Font& font, const Label& label, const Rect& rect,
                  const WidgetLook& look);
    // Adds a rich label laid out in `rect`.
    void AddRichLabel(DrawList& list, Font& font, const RichLabel& label, const Rect& rect,
                      const WidgetLook& look);
    // How `text` fits a plain label's box of `width` x `height` pixels: on one line at the largest
    // size from half the height (at most kLargest) down to half that, inside a padding; else
    // wrapped at the largest size whose lines fit; else at kSmallest, cut where the box ends.
    const Fitted& Fit(Font& font, const std::string& text, float width, float height);

  private:
    std::unordered_map<std::string, Fitted> fitted_;
    const void* font_ = nullptr;
    uint64_t generation_ = 0;
};

}  // namespace Engine
