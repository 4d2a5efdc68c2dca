#pragma once
// What a frame's canvas draws, as a plain value a window backend uploads and draws without
// knowing any widget: vertices, indices of their triangles, and commands that each draw a range
// of the indices with one texture inside one clip rectangle, in order. Positions are screen
// pixels (origin at the bottom left, y up), colours multiply the texel.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace Engine {

// 0: plain colour (no texture). Sprite images: 1 up to kFontTextures, naming
// DrawList::spriteImages[id - 1]. From kFontTextures up: the font's own (see Font.h).
using TextureId = uint32_t;
constexpr TextureId kPlain = 0;
constexpr TextureId kFontTextures = 0x40000000u;

struct DrawVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};  // of the texture; an image's (0, 0) is its top-left corner
    glm::vec4 color{1.0f};
};

struct DrawCommand {
    TextureId texture = kPlain;
    Rect clip;                // nothing outside it shows
    uint32_t firstIndex = 0;  // into DrawList::indices
    uint32_t indexCount = 0;
};

// A text as it was laid out, for whoever inspects the list (tests, tools).
struct TextRun {
    std::string text;  // what shows, "…" ending it where it was cut
    Rect box;          // the label's box
    float size = 0;    // font size, pixels
    int lines = 0;
    bool cut = false;  // the text did not fit and was cut
};

struct DrawList {
    glm::vec2 screen{0.0f};                 // pixels of the screen it is drawn on
    std::vector<std::string> spriteImages;  // files under sprites/, by texture id - 1
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    std::vector<TextRun> texts;

    // Empties the list for a screen of `size` pixels, keeping its storage.
    void Clear(glm::vec2 size);
    // A quad from `lo` to `hi` (either way round), texture coordinates `uvLo` at `lo` to `uvHi`
    // at `hi`, cut to `clip` on the spot (its texture coordinates with it), so that commands keep
    // the screen's clip and batch. A quad of a new texture starts a command; an invisible one is
    // left out.
    void AddQuad(TextureId texture, const Rect& clip, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo,
                 glm::vec2 uvHi, glm::vec4 color);
    // The rectangle of the whole screen.
    Rect screenRect() const { return {0, 0, screen.x, screen.y}; }
};

// The overlap of two rectangles (empty: zero width or height).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace Engine
