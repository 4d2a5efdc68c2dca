/*
 * Packs many small pictures into a few large textures, so that quads using them can share draw
 * calls. Placing a picture reserves a padded rectangle on the newest page, uploads it and returns
 * its texture coordinates; when that page is full a new one is opened, and older pages are not
 * tried again. Each page begins with a white block for plain quads. A current GL context is needed
 * throughout, including at destruction.
 */
#include "desktop/canvas/TextureAtlas.h"

#include <algorithm>

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>

namespace Desktop {

namespace {
constexpr int kPadding = 2;  // texels round each picture, so filtering never bleeds
constexpr int kSolid = 4;    // the opaque block in each page's corner
}  // namespace

// The packer keeps pointers to the nodes and into itself, so a page must not move and its nodes
// must not be resized once set up; that is why pages live on the heap.
struct TextureAtlas::Page {
    GLuint texture = 0;
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;
    glm::vec2 solid{0.0f};  // the middle of its white block
};

TextureAtlas::TextureAtlas() = default;

TextureAtlas::~TextureAtlas() { Clear(); }

void TextureAtlas::Clear() {
    // Every place handed out earlier now names a deleted texture, so caches of places have to be
    // emptied as well.
    for (auto& p : pages_) glDeleteTextures(1, &p->texture);
    pages_.clear();
}

void TextureAtlas::AddPage() {
    auto page = std::make_unique<Page>();
    // One node per texel of width lets the packer work at full precision.
    page->nodes.resize(kPageSize);
    stbrp_init_target(&page->packer, kPageSize, kPageSize, page->nodes.data(),
                      static_cast<int>(page->nodes.size()));
    glGenTextures(1, &page->texture);
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The page has to be in the list before the white block is placed, because Place packs into
    // the last page and would otherwise open another.
    pages_.push_back(std::move(page));
    // Its first picture: the white block (with the padding round it cleared).
    std::vector<unsigned char> white(static_cast<size_t>(kSolid * kSolid * 4), 255);
    const AtlasPlace block = Place(kSolid, kSolid, white.data());
    // The middle is two texels from each edge of the block, so linear filtering reads nothing but
    // white.
    pages_.back()->solid = (block.uvLo + block.uvHi) * 0.5f;
}

AtlasPlace TextureAtlas::Place(int width, int height, const unsigned char* pixels, bool alphaOnly) {
    // Empty or oversized pictures get a place with texture 0, which callers must check for.
    if (width <= 0 || height <= 0 || width + 2 * kPadding > kPageSize ||
        height + 2 * kPadding > kPageSize)
        return {};
    stbrp_rect r{};
    r.w = width + 2 * kPadding;
    r.h = height + 2 * kPadding;
    if (pages_.empty()) AddPage();
    if (!stbrp_pack_rects(&pages_.back()->packer, &r, 1) || !r.was_packed) {
        AddPage();
        r.was_packed = 0;
        if (!stbrp_pack_rects(&pages_.back()->packer, &r, 1) || !r.was_packed) return {};
    }
    // The picture inside a cleared frame of padding.
    std::vector<unsigned char> rgba(static_cast<size_t>(r.w * r.h * 4), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* to =
                &rgba[static_cast<size_t>(((y + kPadding) * r.w + x + kPadding) * 4)];
            const size_t from = static_cast<size_t>(y * width + x);
            if (alphaOnly) {
                // White with the coverage in alpha lets the quad's colour tint the glyph.
                to[0] = to[1] = to[2] = 255;
                to[3] = pixels[from];
            } else {
                std::copy_n(pixels + from * 4, 4, to);
            }
        }
    Page& page = *pages_.back();
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The padding is uploaded too, since a new page's contents are undefined until written.
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const auto size = static_cast<float>(kPageSize);
    AtlasPlace place;
    place.texture = page.texture;
    place.page = static_cast<int>(pages_.size()) - 1;
    // The coordinates leave out the padding: a picture 10 wide packed at x = 8 spans texels 10 to
    // 20.
    place.uvLo = glm::vec2(r.x + kPadding, r.y + kPadding) / size;
    place.uvHi = glm::vec2(r.x + kPadding + width, r.y + kPadding + height) / size;
    return place;
}

AtlasPlace TextureAtlas::Solid(int page) {
    if (pages_.empty()) AddPage();
    // An unknown page falls back to the first, which exists by now.
    if (page < 0 || static_cast<size_t>(page) >= pages_.size()) page = 0;
    const Page& p = *pages_[static_cast<size_t>(page)];
    return {p.texture, page, p.solid, p.solid};
}

}  // namespace Desktop
