#pragma once
// Glyphs rasterised by SDL2_ttf (FreeType) into atlas textures, by code point and pixel size:
// DejaVu Sans for Latin, Noto Sans CJK for what it lacks (Japanese), chosen per glyph. Glyphs are
// kept for the life of the atlas; a full page starts another. Needs a current GL context.
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {
class Log;
}

namespace Desktop {

struct Glyph {
    GLuint texture = 0;  // 0 for a glyph with no pixels (a space)
    glm::vec2 uvLo{0.0f}, uvHi{0.0f};
    glm::vec2 size{0.0f};  // bitmap pixels
    float top = 0.0f;      // bitmap's top above the baseline, in pixels
    float advance = 0.0f;  // pixels to the next pen position
};

class GlyphAtlas {
  public:
    // Opens the fonts; without them (logged once) text draws nothing and measures nothing.
    explicit GlyphAtlas(Engine::Log& log);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool ready() const { return latinPath_ != nullptr; }
    // The glyph of `codePoint` at `pixelSize` (an em of that many pixels), rasterised on first use.
    const Glyph& Get(char32_t codePoint, int pixelSize);
    // The advance of `codePoint` at `pixelSize` without rasterising it (for measuring text).
    float Advance(char32_t codePoint, int pixelSize);
    // The texture and coordinates of an opaque white texel (on the first page).
    std::pair<GLuint, glm::vec2> SolidTexel();
    // How many atlas pages (textures) the glyphs fill.
    size_t pageCount() const { return pages_.size(); }

  private:
    struct Fonts {
        TTF_Font* latin = nullptr;
        TTF_Font* cjk = nullptr;
    };
    struct Page {
        GLuint texture = 0;
        int x = 0, y = 0, shelf = 0;  // the packing pen and the current shelf's height
    };
    Fonts& FontsAt(int pixelSize);
    // The font that draws `codePoint` (the Latin one, else the CJK one that has it); may be null.
    TTF_Font* FontFor(char32_t codePoint, int pixelSize);
    // A new page, its corner block opaque (the solid texel).
    void AddPage();
    // Copies an 8-bit coverage bitmap into a page; returns its texture and top-left texel.
    std::pair<GLuint, glm::ivec2> Pack(const std::vector<unsigned char>& coverage, int w, int h);

    Engine::Log& log_;
    const char* latinPath_ = nullptr;
    const char* cjkPath_ = nullptr;
    std::map<int, Fonts> fonts_;
    std::unordered_map<unsigned long long, Glyph> glyphs_;
    std::unordered_map<unsigned long long, float> advances_;
    std::vector<Page> pages_;
};

}  // namespace Desktop
