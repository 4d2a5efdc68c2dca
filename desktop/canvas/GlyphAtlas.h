#pragma once
// The canvas's font: glyphs rasterised by SDL2_ttf (FreeType) at the size they show on the
// framebuffer, into the canvas's texture atlas: DejaVu Sans for Latin, Noto Sans CJK for what it
// lacks (Japanese), chosen per glyph, each with an outline glyph for its rim. It measures and
// places text for the engine's layout (Engine::Font); its texture ids are
// Engine::kFontTextures + the atlas page. Glyphs are kept until forgotten. Needs a current GL
// context.
#include <SDL_ttf.h>

#include <map>
#include <unordered_map>

#include "desktop/canvas/TextureAtlas.h"
#include "engine/ui/Font.h"

namespace Engine {
class Log;
}

namespace Desktop {

class GlyphAtlas final : public Engine::Font {
  public:
    // Opens the fonts; without them (logged once) text draws nothing and measures nothing.
    GlyphAtlas(Engine::Log& log, TextureAtlas& atlas);
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool ready() const { return latinPath_ != nullptr; }
    // Framebuffer pixels per screen pixel, so glyphs rasterise at the size shown.
    void SetPixelScale(float framebufferPerScreen);
    // Forgets every glyph's place (after the atlas is cleared); glyphs rasterise again on next
    // use. Metrics stay: no text needs laying out again.
    void ForgetBitmaps() { bitmaps_.clear(); }

    float Advance(char32_t codePoint, float size) override;
    float LineHeight(float size) override { return size * 1.25f; }
    Engine::GlyphImage Glyph(char32_t codePoint, float size) override;
    Engine::GlyphImage Rim(char32_t codePoint, float size, float width) override;
    uint64_t generation() const override { return generation_; }

  private:
    struct Fonts {
        TTF_Font* latin = nullptr;
        TTF_Font* cjk = nullptr;
    };
    // A rasterised glyph: its place in the atlas and its bitmap's size and top, pixels.
    struct Bitmap {
        AtlasPlace place;
        glm::vec2 size{0.0f};
        float top = 0;
    };
    int PixelSize(float size) const;
    // The faces at `pixelSize`, outlined by `outline` pixels (0: plain).
    Fonts& FontsAt(int pixelSize, int outline);
    // The font that draws `codePoint` (the Latin one, else the CJK one that has it); may be null.
    TTF_Font* FontFor(char32_t codePoint, int pixelSize, int outline);
    const Bitmap& Rasterise(char32_t codePoint, int pixelSize, int outline);
    Engine::GlyphImage ImageOf(const Bitmap& b, float size) const;

    Engine::Log& log_;
    TextureAtlas& atlas_;
    const char* latinPath_ = nullptr;
    const char* cjkPath_ = nullptr;
    float pixelScale_ = 1.0f;
    uint64_t generation_ = 0;
    std::map<std::pair<int, int>, Fonts> fonts_;
    std::unordered_map<unsigned long long, Bitmap> bitmaps_;
    std::unordered_map<unsigned long long, float> advances_;
};

}  // namespace Desktop
