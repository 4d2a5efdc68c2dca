#pragma once
// How text measures and where its glyphs' pixels are: an interface the engine lays text out with
// and a window backend implements with its font files (Fonts::Of(world).Use). Without one, a
// world uses FixedFont, whose cells make layouts a test can work out by hand. Sizes and boxes are
// in screen pixels.
#include <cstdint>
#include <glm/glm.hpp>

namespace Engine {

class World;

// Where one glyph's pixels are and where they go. Texture 0: nothing to draw (a space).
struct GlyphImage {
    uint32_t texture = 0;
    glm::vec2 uvLo{0.0f}, uvHi{0.0f};  // texture coordinates at `lo` and `hi`
    glm::vec2 lo{0.0f}, hi{0.0f};      // box from the pen at its line's top (y up, so below < 0)
};

class Font {
  public:
    virtual ~Font() = default;
    // The width the pen moves past `codePoint` at `size` (an em of that many pixels).
    virtual float Advance(char32_t codePoint, float size) = 0;
    // The distance between two lines' tops at `size`.
    virtual float LineHeight(float size) = 0;
    // The glyph's pixels, and those of its rim: an outline `width` pixels wide round it, drawn
    // under it (texture 0 when there is none).
    virtual GlyphImage Glyph(char32_t codePoint, float size) = 0;
    virtual GlyphImage Rim(char32_t codePoint, float size, float width) = 0;
    // Changes whenever earlier measures no longer hold (the backend's pixel scale changed).
    virtual uint64_t generation() const { return 0; }
};

// Every character a cell of size/2 by size * 1.2, drawn as a box of texture kTexture.
class FixedFont final : public Font {
  public:
    static constexpr uint32_t kTexture = 0xF0000000u;
    // Size/2 for every code point but a line break.
    float Advance(char32_t codePoint, float size) override;
    // 1.2 of the size.
    float LineHeight(float size) override { return size * 1.2f; }
    // The cell shrunk by a tenth of the size on each side; spaces have none.
    GlyphImage Glyph(char32_t codePoint, float size) override;
    // None.
    GlyphImage Rim(char32_t, float, float) override { return {}; }
};

// The font a world's text is laid out with (Fonts::Of(world)).
class Fonts {
  public:
    explicit Fonts(World&) {}
    // The fonts of a world.
    static Fonts& Of(World& world);
    // The font in use: the one given to Use, else a FixedFont.
    Font& current() { return used_ ? *used_ : fixed_; }
    // Lays text out with `font` (which must outlive its use; null for the fixed one).
    void Use(Font* font) { used_ = font; }

  private:
    FixedFont fixed_;
    Font* used_ = nullptr;
};

}  // namespace Engine
