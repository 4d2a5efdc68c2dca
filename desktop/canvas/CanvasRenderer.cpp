/*
 * Joins the engine's canvas to the GL side for one world. Each Draw empties an overgrown atlas,
 * sets the glyph scale, has the canvas build its list, then hands that list to the
 * DrawListRenderer with a callback turning texture ids into atlas places. Sprites and glyphs share
 * the one atlas, so clearing it means both must forget their places.
 */
#include "desktop/canvas/CanvasRenderer.h"

#include "desktop/canvas/DrawListRenderer.h"
#include "desktop/canvas/GlyphAtlas.h"
#include "desktop/canvas/SpriteTextures.h"
#include "desktop/canvas/TextureAtlas.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/World.h"
#include "engine/ui/Font.h"

namespace Desktop {

// The atlas is declared first because sprites and glyphs are constructed with it; it is also
// destroyed after them.
struct CanvasRenderer::Parts {
    TextureAtlas atlas;
    SpriteTextures sprites;
    GlyphAtlas glyphs;
    DrawListRenderer renderer;
    explicit Parts(Engine::World& world) : sprites(world, atlas), glyphs(world.log(), atlas) {}
};

CanvasRenderer::CanvasRenderer(Engine::World& world)
    : world_(world), parts_(std::make_unique<Parts>(world)) {
    if (parts_->glyphs.ready()) Engine::Fonts::Of(world_).Use(&parts_->glyphs);
}

CanvasRenderer::~CanvasRenderer() {
    // Withdraws the font only while it is still the current one, so a font set by someone else
    // since then stays.
    if (&Engine::Fonts::Of(world_).current() == &parts_->glyphs)
        Engine::Fonts::Of(world_).Use(nullptr);
}

int CanvasRenderer::drawCalls() const { return parts_->renderer.drawCalls(); }

size_t CanvasRenderer::atlasPages() const { return parts_->atlas.pageCount(); }

void CanvasRenderer::Draw(const Viewport& vp) {
    const Engine::Platform& platform = world_.platform();
    if (platform.screenHeight <= 0 || vp.width <= 0 || vp.height <= 0) return;
    Parts& p = *parts_;
    // Before the list is built, so no quad of this frame names a place freed under it.
    if (p.atlas.pageCount() > kMaxAtlasPages) {
        p.atlas.Clear();
        p.sprites.Forget();
        p.glyphs.ForgetBitmaps();
    }
    // Set before Build, so text is laid out at this frame's scale: a viewport 1600 high over a
    // screen of 800 gives 2.
    p.glyphs.SetPixelScale(static_cast<float>(vp.height) /
                           static_cast<float>(platform.screenHeight));
    const Engine::DrawList& list = Engine::Canvas::Of(world_).Build();
    // Plain colour comes from the page drawn last, so it joins that page's draw call.
    int page = 0;
    p.renderer.Draw(list, vp, [&](Engine::TextureId id) -> AtlasPlace {
        AtlasPlace place;
        // Glyph quads already carry atlas coordinates, so the place spans 0 to 1 and leaves them
        // unchanged.
        if (id >= Engine::kFontTextures) {
            const int at = static_cast<int>(id - Engine::kFontTextures);
            place = {p.atlas.Solid(at).texture, at, {0, 0}, {1, 1}};
        } else if (id == Engine::kPlain || id > list.spriteImages.size()) {
            place = p.atlas.Solid(page);
        } else {
            // Sprite ids count from 1, hence the index id - 1; an id past the images was drawn as
            // plain colour above.
            place = p.sprites.Get(list.spriteImages[id - 1]);
        }
        page = place.page;
        return place;
    });
}

}  // namespace Desktop
