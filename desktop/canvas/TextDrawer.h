#pragma once
// Draws labels. A plain label carries no size or alignment, so its text is centred in its box at
// the largest size (up to about half the box's height) at which the wrapped lines fit. A rich
// label is drawn as its model lays it out: from the top-left corner at its font size, wrapped at
// the box's width, its links underlined in the link colour; the glyph boxes are handed back to
// the label so a press finds the link drawn under it.
#include <memory>
#include <string>
#include <unordered_map>

#include "desktop/canvas/GlyphAtlas.h"
#include "desktop/canvas/QuadBatch.h"
#include "desktop/canvas/TextLayout.h"
#include "desktop/canvas/WidgetLook.h"
#include "engine/platform/Platform.h"

namespace Engine {
class Label;
class Log;
class RichLabel;
}  // namespace Engine

namespace Desktop {

class TextDrawer {
  public:
    TextDrawer(QuadBatch& batch, Engine::Log& log);

    // Screen pixels per framebuffer pixel of this frame, so glyphs rasterise at the size shown.
    void SetPixelScale(float framebufferPerScreen);
    // Adds a plain label laid out in `rect`.
    void DrawLabel(const Engine::Label& label, const Engine::Rect& rect, const WidgetLook& look);
    // Adds a rich label laid out in `rect` and tells it where its characters are.
    void DrawRichLabel(Engine::RichLabel& label, const Engine::Rect& rect, const WidgetLook& look);
    // The font size a plain label of `text` takes in a box of `width` x `height` pixels.
    float FitSize(const std::string& text, float width, float height);
    // An opaque white texel of the glyph atlas, for plain quads drawn among the text.
    std::pair<GLuint, glm::vec2> SolidTexel() { return atlas_.SolidTexel(); }
    // Whether the fonts could be opened.
    bool ready() const { return atlas_.ready(); }

  private:
    struct Span {
        size_t begin, end;
    };
    const TextLines& Lines(const std::string& text, float size, float maxWidth);
    // Adds the glyphs of `lines` whose box's top-left is `topLeft`, each line moved right by
    // `(width - lineWidth) * align`; characters inside `links` take the link colour, underlined.
    void Glyphs(const TextLines& lines, float size, glm::vec2 topLeft, float width, float align,
                glm::vec4 color, const WidgetLook& look, const std::vector<Span>& links = {});

    QuadBatch& batch_;
    GlyphAtlas atlas_;
    float pixelScale_ = 1.0f;
    std::unordered_map<std::string, TextLines> lines_;
};

}  // namespace Desktop
