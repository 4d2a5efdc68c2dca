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

    // A plain label's layout: its lines and where they go.
    struct Fitted {
        TextPlacement at;
        TextLines lines;
    };

    // Adds a plain label laid out in `rect`.
    void AddLabel(DrawList& list, Font& font, const Label& label, const Rect& rect,
                  const WidgetLook& look);
    // Adds a rich label laid out in `rect`.
    void AddRichLabel(DrawList& list, Font& font, const RichLabel& label, const Rect& rect,
                      const WidgetLook& look);
    // How `text` fits a plain label's box of `width` x `height` pixels (FitText from half the
    // height, kLargest at most, down to kSmallest).
    const Fitted& Fit(Font& font, const std::string& text, float width, float height);

  private:
    std::unordered_map<std::string, Fitted> fitted_;
    const void* font_ = nullptr;
    uint64_t generation_ = 0;
};

}  // namespace Engine
