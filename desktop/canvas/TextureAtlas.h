#pragma once
// The canvas's pictures in as few textures as they fit: sprites and glyphs packed side by side
// (stb_rect_pack) into RGBA pages of kPageSize texels, each page with an opaque white block for
// plain colour, so a frame of widgets and text draws from one texture where it can. A picture
// larger than a page is refused. Needs a current GL context for its whole life.
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace Desktop {

struct AtlasPlace {
    GLuint texture = 0;  // 0: not placed
    int page = -1;
    glm::vec2 uvLo{0.0f}, uvHi{0.0f};  // of the picture's top-left and bottom-right texels' edges
};

class TextureAtlas {
  public:
    static constexpr int kPageSize = 2048;

    TextureAtlas();
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Packs `width` x `height` RGBA pixels (rows top first) into a page; `alphaOnly` pixels are
    // one coverage byte each, stored as white of that opacity.
    AtlasPlace Place(int width, int height, const unsigned char* pixels, bool alphaOnly = false);
    // An opaque white texel of page `page` (the first when none is given or it does not exist).
    AtlasPlace Solid(int page = 0);
    // How many pages the pictures fill.
    size_t pageCount() const { return pages_.size(); }
    // Frees every page: every place handed out so far is void.
    void Clear();

  private:
    struct Page;
    void AddPage();

    std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace Desktop
