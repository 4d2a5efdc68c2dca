#include "desktop/canvas/CanvasRenderer.h"

#include "desktop/canvas/DrawListRenderer.h"
#include "desktop/canvas/GlyphAtlas.h"
#include "desktop/canvas/SpriteTextures.h"
#include "desktop/canvas/TextureAtlas.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/World.h"
#include "engine/ui/Font.h"

namespace Desktop {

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
    if (&Engine::Fonts::Of(world_).current() == &parts_->glyphs)
        Engine::Fonts::Of(world_).Use(nullptr);
}

int CanvasRenderer::drawCalls() const { return parts_->renderer.drawCalls(); }

size_t CanvasRenderer::atlasPages() const { return parts_->atlas.pageCount(); }

void CanvasRenderer::Draw(const Viewport& vp) {
    const Engine::Platform& platform = world_.platform();
    if (platform.screenHeight <= 0 || vp.width <= 0 || vp.height <= 0) return;
    Parts& p = *parts_;
    p.glyphs.SetPixelScale(static_cast<float>(vp.height) /
                           static_cast<float>(platform.screenHeight));
    const Engine::DrawList& list = Engine::Canvas::Of(world_).Build();
    p.renderer.Draw(list, vp, [&](Engine::TextureId id) -> AtlasPlace {
        if (id >= Engine::kFontTextures)
            return {p.atlas.Solid(static_cast<int>(id - Engine::kFontTextures)).texture,
                    static_cast<int>(id - Engine::kFontTextures),
                    {0, 0},
                    {1, 1}};
        if (id == Engine::kPlain || id > list.spriteImages.size()) return p.atlas.Solid();
        return p.sprites.Get(list.spriteImages[id - 1]);
    });
}

}  // namespace Desktop
