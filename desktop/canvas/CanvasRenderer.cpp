#include "desktop/canvas/CanvasRenderer.h"

#include "desktop/canvas/ImageDrawer.h"
#include "desktop/canvas/QuadBatch.h"
#include "desktop/canvas/SpriteTextures.h"
#include "desktop/canvas/TextDrawer.h"
#include "desktop/canvas/WidgetLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Slider.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/Services.h"

namespace Desktop {

struct CanvasRenderer::Parts {
    QuadBatch batch;
    SpriteTextures sprites;
    ImageDrawer images;
    TextDrawer text;
    explicit Parts(Engine::World& world)
        : sprites(world), images(batch, sprites), text(batch, world.log()) {
        const auto [texture, uv] = text.SolidTexel();
        batch.SetSolid(texture, uv);
    }
};

CanvasRenderer::CanvasRenderer(Engine::World& world)
    : world_(world), parts_(std::make_unique<Parts>(world)) {}

CanvasRenderer::~CanvasRenderer() = default;

int CanvasRenderer::drawCalls() const { return parts_->batch.drawCalls(); }

void CanvasRenderer::Draw(const Viewport& vp) {
    const Engine::Platform& platform = world_.platform();
    const glm::vec2 screen{static_cast<float>(platform.screenWidth),
                           static_cast<float>(platform.screenHeight)};
    if (screen.x <= 0 || screen.y <= 0 || vp.width <= 0 || vp.height <= 0) return;
    // The stand-in's formats become widgets, so they draw and take touches with the rest.
    if (Sdk::Services* sdk = Sdk::Services::Current())
        if (auto* ads = dynamic_cast<Sdk::LocalAdMediation*>(&sdk->adMediation());
            ads && !ads->showsOnScreen())
            ads->ShowOnScreen(world_);
    Parts& p = *parts_;
    p.text.SetPixelScale(static_cast<float>(vp.height) / screen.y);
    p.batch.Begin(vp, screen);
    const Engine::GameObject* lastObject = nullptr;
    for (Engine::Graphic* g : Engine::GraphicsInDrawOrder(world_)) {
        const Engine::GameObject& object = g->gameObject();
        const auto* rt = object.GetComponent<Engine::RectTransform>();
        if (!rt) continue;
        const Engine::Rect rect = rt->screenRect();
        const WidgetLook look = LookOf(*g);
        if (const auto* image = dynamic_cast<const Engine::Image*>(g))
            p.images.Draw(*image, rect, look);
        else if (auto* rich = dynamic_cast<Engine::RichLabel*>(g))
            p.text.DrawRichLabel(*rich, rect, look);
        else if (const auto* label = dynamic_cast<const Engine::Label*>(g))
            p.text.DrawLabel(*label, rect, look);
        // A slider's knob goes over the first graphic of its object.
        if (&object != lastObject)
            if (const auto* slider = object.GetComponent<Engine::Slider>();
                slider && slider->isActiveAndEnabled())
                p.images.DrawSlider(*slider, rect, look);
        lastObject = &object;
    }
    p.batch.End();
}

}  // namespace Desktop
