#include "desktop/canvas/GlyphAtlas.h"

#include <algorithm>
#include <filesystem>

#include "engine/platform/Log.h"

namespace Desktop {

namespace {
constexpr int kPageSize = 1024;
constexpr int kPadding = 1;  // texels between glyphs, so filtering never bleeds
constexpr int kSolid = 4;    // the opaque block in each page's corner

// The first of `candidates` that exists; null when none does.
const char* FirstExisting(std::initializer_list<const char*> candidates) {
    for (const char* path : candidates)
        if (std::filesystem::exists(path)) return path;
    return nullptr;
}
}  // namespace

GlyphAtlas::GlyphAtlas(Engine::Log& log) : log_(log) {
    latinPath_ = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    cjkPath_ = FirstExisting({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                              "/usr/share/fonts/opentype/noto/NotoSansCJK-Medium.ttc"});
    if (TTF_Init() != 0) {
        log_.Error(std::string("text: SDL2_ttf does not start: ") + TTF_GetError());
        latinPath_ = nullptr;
        return;
    }
    if (!latinPath_) log_.Error("text: DejaVu Sans is not installed (fonts-dejavu-core); no text");
    if (!cjkPath_) log_.Warning("text: Noto Sans CJK is not installed (fonts-noto-cjk); no kana");
}

GlyphAtlas::~GlyphAtlas() {
    for (Page& p : pages_) glDeleteTextures(1, &p.texture);
    for (auto& [size, f] : fonts_) {
        if (f.latin) TTF_CloseFont(f.latin);
        if (f.cjk) TTF_CloseFont(f.cjk);
    }
    TTF_Quit();
}

GlyphAtlas::Fonts& GlyphAtlas::FontsAt(int pixelSize) {
    auto found = fonts_.find(pixelSize);
    if (found != fonts_.end()) return found->second;
    Fonts f;
    f.latin = TTF_OpenFont(latinPath_, pixelSize);
    // Index 0 of the collection is its Japanese face.
    if (cjkPath_) f.cjk = TTF_OpenFontIndex(cjkPath_, pixelSize, 0);
    if (!f.latin)
        log_.Error(std::string("text: cannot open ") + latinPath_ + ": " + TTF_GetError());
    return fonts_.emplace(pixelSize, f).first->second;
}

namespace {
int ClampSize(int pixelSize) { return std::clamp(pixelSize, 4, 512); }
unsigned long long Id(char32_t codePoint, int pixelSize) {
    return (static_cast<unsigned long long>(pixelSize) << 32) | codePoint;
}
}  // namespace

TTF_Font* GlyphAtlas::FontFor(char32_t codePoint, int pixelSize) {
    if (!ready()) return nullptr;
    Fonts& fonts = FontsAt(pixelSize);
    if (fonts.latin && fonts.cjk && !TTF_GlyphIsProvided32(fonts.latin, codePoint) &&
        TTF_GlyphIsProvided32(fonts.cjk, codePoint))
        return fonts.cjk;
    return fonts.latin;
}

float GlyphAtlas::Advance(char32_t codePoint, int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    const unsigned long long id = Id(codePoint, pixelSize);
    if (auto g = glyphs_.find(id); g != glyphs_.end()) return g->second.advance;
    auto found = advances_.find(id);
    if (found != advances_.end()) return found->second;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_Font* font = FontFor(codePoint, pixelSize);
    if (!font || TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
        advance = 0;
    return advances_.emplace(id, static_cast<float>(advance)).first->second;
}

const Glyph& GlyphAtlas::Get(char32_t codePoint, int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    const unsigned long long id = Id(codePoint, pixelSize);
    auto found = glyphs_.find(id);
    if (found != glyphs_.end()) return found->second;
    Glyph g;
    TTF_Font* font = FontFor(codePoint, pixelSize);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (font && TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        g.advance = static_cast<float>(advance);
        SDL_Surface* rendered =
            codePoint > 0x20 ? TTF_RenderGlyph32_Blended(font, codePoint, {255, 255, 255, 255})
                             : nullptr;
        SDL_Surface* argb =
            rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (argb && argb->w > 0 && argb->h > 0) {
            std::vector<unsigned char> coverage(static_cast<size_t>(argb->w * argb->h));
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                for (int x = 0; x < argb->w; ++x)
                    coverage[static_cast<size_t>(y * argb->w + x)] =
                        static_cast<unsigned char>(row[x] >> 24);
            }
            SDL_UnlockSurface(argb);
            auto [texture, at] = Pack(coverage, argb->w, argb->h);
            g.texture = texture;
            g.size = {static_cast<float>(argb->w), static_cast<float>(argb->h)};
            g.uvLo = glm::vec2(at) / static_cast<float>(kPageSize);
            g.uvHi = glm::vec2(at + glm::ivec2(argb->w, argb->h)) / static_cast<float>(kPageSize);
            // A rendered glyph is a line box: its top row is the font's ascent above the baseline.
            g.top = static_cast<float>(TTF_FontAscent(font));
        }
        if (argb) SDL_FreeSurface(argb);
        if (rendered) SDL_FreeSurface(rendered);
    }
    return glyphs_.emplace(id, g).first->second;
}

void GlyphAtlas::AddPage() {
    Page fresh;
    glGenTextures(1, &fresh.texture);
    glBindTexture(GL_TEXTURE_2D, fresh.texture);
    std::vector<unsigned char> clear(static_cast<size_t>(kPageSize * kPageSize), 0);
    for (int y = 0; y < kSolid; ++y)
        for (int x = 0; x < kSolid; ++x) clear[static_cast<size_t>(y * kPageSize + x)] = 255;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage reads as white of that opacity, so text tints like any other quad.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    fresh.x = kSolid + kPadding;
    fresh.shelf = kSolid;
    pages_.push_back(fresh);
}

std::pair<GLuint, glm::vec2> GlyphAtlas::SolidTexel() {
    if (pages_.empty()) AddPage();
    const float middle = static_cast<float>(kSolid) * 0.5f / static_cast<float>(kPageSize);
    return {pages_.front().texture, glm::vec2(middle)};
}

std::pair<GLuint, glm::ivec2> GlyphAtlas::Pack(const std::vector<unsigned char>& coverage, int w,
                                               int h) {
    w = std::min(w, kPageSize);
    h = std::min(h, kPageSize);
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    if (page && page->x + w + kPadding > kPageSize) {
        page->x = 0;
        page->y += page->shelf + kPadding;
        page->shelf = 0;
    }
    if (!page || page->y + h + kPadding > kPageSize) {
        AddPage();
        page = &pages_.back();
    }
    const glm::ivec2 at{page->x, page->y};
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, w == 0 ? 0 : static_cast<GLint>(coverage.size()) / h);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, w, h, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    page->x += w + kPadding;
    page->shelf = std::max(page->shelf, h);
    return {page->texture, at};
}

}  // namespace Desktop
