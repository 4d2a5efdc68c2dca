/*
 * Measures and rasterises glyphs with SDL2_ttf and hands them to the engine as atlas quads.
 * Callers give sizes in screen units; PixelSize turns them into framebuffer pixels, fonts, bitmaps
 * and advances are cached at that pixel size, and results are divided by pixelScale_ on the way
 * out. A change of scale therefore needs no cache cleared, but when the atlas is cleared the
 * bitmaps must be forgotten with it.
 */
#include "desktop/canvas/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/canvas/DrawList.h"
#include "engine/platform/Log.h"

namespace Desktop {

namespace {
constexpr float kBaseline = 0.95f;  // below a line's top, of the font size

// The first of `candidates` that exists; null when none does.
const char* FirstExisting(std::initializer_list<const char*> candidates) {
    for (const char* path : candidates)
        if (std::filesystem::exists(path)) return path;
    return nullptr;
}
// Packs a cache key: code point in the low 32 bits, outline in the next 8, pixel size from bit 40
// up. The fields cannot overlap, as outlines stay at 32 or less.
unsigned long long Id(char32_t codePoint, int pixelSize, int outline) {
    return (static_cast<unsigned long long>(pixelSize) << 40) |
           (static_cast<unsigned long long>(outline) << 32) | codePoint;
}
}  // namespace

GlyphAtlas::GlyphAtlas(Engine::Log& log, TextureAtlas& atlas) : log_(log), atlas_(atlas) {
    latinPath_ = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    cjkPath_ = FirstExisting({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                              "/usr/share/fonts/opentype/noto/NotoSansCJK-Medium.ttc"});
    if (TTF_Init() != 0) {
        log_.Error(std::string("text: SDL2_ttf does not start: ") + TTF_GetError());
        // A null path makes ready() false, so FontFor returns null and no font is ever opened.
        latinPath_ = nullptr;
        return;
    }
    if (!latinPath_) log_.Error("text: DejaVu Sans is not installed (fonts-dejavu-core); no text");
    if (!cjkPath_) log_.Warning("text: Noto Sans CJK is not installed (fonts-noto-cjk); no kana");
}

GlyphAtlas::~GlyphAtlas() {
    // Fonts are closed before TTF_Quit, which shuts down the library they belong to.
    for (auto& [size, f] : fonts_)
        for (TTF_Font* font : {f.latin, f.cjk})
            if (font) TTF_CloseFont(font);
    TTF_Quit();
}

void GlyphAtlas::SetPixelScale(float framebufferPerScreen) {
    // Zero, negative, infinite and NaN scales are ignored, so divisions by pixelScale_ hold. Only
    // a real change raises the generation; setting the same scale every frame does not.
    if (framebufferPerScreen > 0 && std::isfinite(framebufferPerScreen) &&
        framebufferPerScreen != pixelScale_) {
        pixelScale_ = framebufferPerScreen;
        ++generation_;
    }
}

// Size 20 at scale 1.5 is 30 pixels. The result stays within 4 to 512, and a size that is not
// finite gives 4.
int GlyphAtlas::PixelSize(float size) const {
    const float px = std::round(size * pixelScale_);
    return std::isfinite(px) ? std::clamp(static_cast<int>(px), 4, 512) : 4;
}

// Call only when ready(): latinPath_ is used unchecked. Faces that fail to open are stored as
// null, so the error is logged once per pixel size.
GlyphAtlas::Fonts& GlyphAtlas::FontsAt(int pixelSize, int outline) {
    auto found = fonts_.find({pixelSize, outline});
    if (found != fonts_.end()) return found->second;
    Fonts f;
    f.latin = TTF_OpenFont(latinPath_, pixelSize);
    // Index 0 of the collection is its Japanese face.
    if (cjkPath_) f.cjk = TTF_OpenFontIndex(cjkPath_, pixelSize, 0);
    // The outline is a setting of the open font, so each outline width has handles of its own and
    // the plain faces stay plain.
    for (TTF_Font* font : {f.latin, f.cjk})
        if (font && outline > 0) TTF_SetFontOutline(font, outline);
    if (!f.latin && outline == 0)
        log_.Error(std::string("text: cannot open ") + latinPath_ + ": " + TTF_GetError());
    return fonts_.emplace(std::make_pair(pixelSize, outline), f).first->second;
}

TTF_Font* GlyphAtlas::FontFor(char32_t codePoint, int pixelSize, int outline) {
    if (!ready()) return nullptr;
    // Coverage is judged on the plain faces, so a glyph and its rim come from the same family. A
    // code point that neither face has goes to the Latin one. The first reference survives the
    // second call because a std::map does not move its entries.
    Fonts& plain = FontsAt(pixelSize, 0);
    Fonts& f = FontsAt(pixelSize, outline);
    if (plain.latin && plain.cjk && !TTF_GlyphIsProvided32(plain.latin, codePoint) &&
        TTF_GlyphIsProvided32(plain.cjk, codePoint))
        return f.cjk;
    return f.latin;
}

float GlyphAtlas::Advance(char32_t codePoint, float size) {
    const int px = PixelSize(size);
    const unsigned long long id = Id(codePoint, px, 0);
    auto found = advances_.find(id);
    // Stored in pixels and divided by the scale on return: 18 pixels at scale 1.5 are 12 units.
    // Newlines and glyphs that cannot be measured are stored as 0.
    if (found == advances_.end()) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_Font* font = codePoint == U'\n' ? nullptr : FontFor(codePoint, px, 0);
        if (!font || TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
            advance = 0;
        found = advances_.emplace(id, static_cast<float>(advance)).first;
    }
    return found->second / pixelScale_;
}

// Returns the cached bitmap or makes it. Spaces, control characters and failed glyphs are stored
// too, as a Bitmap without a texture, and are not tried again until ForgetBitmaps.
const GlyphAtlas::Bitmap& GlyphAtlas::Rasterise(char32_t codePoint, int pixelSize, int outline) {
    const unsigned long long id = Id(codePoint, pixelSize, outline);
    auto found = bitmaps_.find(id);
    if (found != bitmaps_.end()) return found->second;
    Bitmap b;
    TTF_Font* font = codePoint > 0x20 ? FontFor(codePoint, pixelSize, outline) : nullptr;
    SDL_Surface* rendered =
        font ? TTF_RenderGlyph32_Blended(font, codePoint, {255, 255, 255, 255}) : nullptr;
    SDL_Surface* argb =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (argb && argb->w > 0 && argb->h > 0) {
        // The glyph is rendered in white, so its shape is all in the alpha, the top byte of an
        // ARGB8888 pixel; one byte per pixel is kept.
        std::vector<unsigned char> coverage(static_cast<size_t>(argb->w * argb->h));
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            // Rows are stepped by pitch, in bytes, since a surface may pad them beyond its width.
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                coverage[static_cast<size_t>(y * argb->w + x)] =
                    static_cast<unsigned char>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
        b.place = atlas_.Place(argb->w, argb->h, coverage.data(), true);
        b.size = {static_cast<float>(argb->w), static_cast<float>(argb->h)};
        // A rendered glyph is a line box: its top row is the font's ascent above the baseline.
        b.top = static_cast<float>(TTF_FontAscent(font));
    }
    if (argb) SDL_FreeSurface(argb);
    if (rendered) SDL_FreeSurface(rendered);
    return bitmaps_.emplace(id, b).first->second;
}

// Places the bitmap relative to the line's top, y upward. Size 20 at scale 2 puts the baseline at
// -19; a bitmap 48 high with top 38 then reaches from -19 - 5 = -24 up to -19 + 19 = 0. The v
// coordinates are swapped because bitmap rows run downward.
Engine::GlyphImage GlyphAtlas::ImageOf(const Bitmap& b, float size) const {
    if (!b.place.texture) return {};
    const float ps = pixelScale_;
    const float baseline = -kBaseline * size;
    return {Engine::kFontTextures + static_cast<uint32_t>(b.place.page),
            {b.place.uvLo.x, b.place.uvHi.y},
            {b.place.uvHi.x, b.place.uvLo.y},
            {0, baseline + (b.top - b.size.y) / ps},
            {b.size.x / ps, baseline + b.top / ps}};
}

Engine::GlyphImage GlyphAtlas::Glyph(char32_t codePoint, float size) {
    return ImageOf(Rasterise(codePoint, PixelSize(size), 0), size);
}

Engine::GlyphImage GlyphAtlas::Rim(char32_t codePoint, float size, float width) {
    const int px = PixelSize(size);
    const float outline = std::round(width * pixelScale_);
    // A rim is 1 to 32 pixels wide, so a very thin one still shows: width 1.5 at scale 2 gives 3.
    const int o = std::isfinite(outline) ? std::clamp(static_cast<int>(outline), 1, 32) : 1;
    // Held across the next Rasterise, which may insert: unordered_map references stay valid
    // through a rehash.
    const Bitmap& fill = Rasterise(codePoint, px, 0);
    const Bitmap& rim = Rasterise(codePoint, px, o);
    if (!fill.place.texture || !rim.place.texture) return {};
    // The outline glyph is the fill grown by its outline on every side: centred on it.
    Engine::GlyphImage g = ImageOf(fill, size);
    const Engine::GlyphImage r = ImageOf(rim, size);
    // Half the size difference goes on each side: a 20 x 40 fill with a 26 x 46 rim grows by 3 all
    // round. Only the rim's size is used, not the position ImageOf gave it.
    const glm::vec2 grow = ((r.hi - r.lo) - (g.hi - g.lo)) * 0.5f;
    return {r.texture, r.uvLo, r.uvHi, g.lo - grow, g.hi + grow};
}

}  // namespace Desktop
