/*
 * Walks the graphics in draw order on each Build and turns them into quads of one reused draw
 * list. Each graphic's rectangle and look are worked out here, then AddImage, AddSlider or the
 * TextMesh adds its quads. Texture ids of sprite images last from one Build to the next.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/ImageMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

namespace Engine {

Canvas::Canvas(World& world) : world_(world), looks_(world) {}

Canvas& Canvas::Of(World& world) { return world.service<Canvas>(); }

Canvas::SpriteEntry Canvas::SpriteOf(const std::string& key) {
    SpriteEntry entry;
    entry.sprite = Sprite::Load(world_, key);
    if (entry.sprite && !entry.sprite->image.empty()) {
        // Ids start at 1, as 0 is kPlain: the first image gets 1, the next new one 2. A repeated
        // image gets its old id back, because emplace leaves an existing entry alone. Emptying
        // spriteImages without images_ would leave ids past its end.
        auto [at, added] = images_.emplace(entry.sprite->image,
                                           static_cast<TextureId>(list_.spriteImages.size() + 1));
        if (added) list_.spriteImages.push_back(entry.sprite->image);
        entry.texture = at->second;
    }
    return entry;
}

const DrawList& Canvas::Build() {
    const Platform& platform = world_.platform();
    list_.Clear(
        {static_cast<float>(platform.screenWidth), static_cast<float>(platform.screenHeight)});
    if (platform.screenWidth <= 0 || platform.screenHeight <= 0) return list_;
    Font& font = Fonts::Of(world_).current();
    const GameObject* lastObject = nullptr;
    for (Graphic* g : GraphicsInDrawOrder(world_)) {
        const GameObject& object = g->gameObject();
        const auto* rt = object.GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect rect = rt->screenRect();
        const WidgetLook look = looks_.Of(*g);
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            const SpriteEntry s = SpriteOf(image->sprite);
            AddImage(list_, *image, rect, look, s.sprite.get(), s.texture);
        } else if (const auto* rich = dynamic_cast<const RichLabel*>(g)) {
            // Tested before Label: a RichLabel is a Label too and would otherwise be drawn as a
            // plain one.
            text_.AddRichLabel(list_, font, *rich, rect, look);
        } else if (const auto* label = dynamic_cast<const Label*>(g)) {
            text_.AddLabel(list_, font, *label, rect, look);
        }
        // A slider's knob goes over the first graphic of its object.
        if (&object != lastObject)
            if (const auto* slider = object.GetComponent<Slider>();
                slider && slider->isActiveAndEnabled())
                AddSlider(list_, *slider, rect, look);
        // Set after the knob test, so the next graphic of the same object adds no second knob.
        lastObject = &object;
    }
    return list_;
}

}  // namespace Engine
