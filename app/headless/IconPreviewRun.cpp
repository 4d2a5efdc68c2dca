/*
 * Taps the tool scene's button in a counted loop and reads the results back from the scene objects
 * and the clipboard. It owns its world and steps it by hand, so frames pass only where a step is
 * written. A missing scene or part gives 1; items without a sprite are counted and reported but
 * still give 0.
 */
#include "app/headless/IconPreviewRun.h"

#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/creative/ItemIconPreview.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kScene = "IconPreview";
}  // namespace

int RunIconPreview(const HeadlessOptions& options) {
    Engine::World world;
    world.platform().isDevelopmentBuild = true;
    world.log().sink = [&](const Engine::LogLine& l) {
        if (options.verbose || l.level != Engine::LogLevel::Info)
            std::printf("log: %s\n", l.text.c_str());
    };
    if (!world.scenes().LoadScene(kScene)) {
        std::fprintf(stderr, "the tool scene %s did not load\n", kScene);
        return 1;
    }
    world.Step(kFrame);
    auto* preview = world.FindFirstObjectByType<App::CreateIcon::ItemIconPreview>();
    Engine::Button* next = preview ? preview->button() : nullptr;
    auto* label = world.FindObjectByName("Index");
    auto* icon = world.FindObjectByName("Icon");
    if (!next || !label || !icon) {
        std::fprintf(stderr, "the tool scene lacks its preview, button, label or icon\n");
        return 1;
    }
    auto* rect = next->gameObject().GetComponent<Engine::RectTransform>();
    // The centre is worked out once and serves for every tap: a button at x 100 that is 40 wide is
    // touched at x 120.
    const Engine::Rect r = rect->screenRect();
    const glm::vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    const size_t items = preview->names().size();
    std::printf("icon preview: %zu active items, then one press more, which wraps to the first\n",
                items);
    size_t withoutSprite = 0;
    // Goes one round past the last item: 3 items give 4 printed rounds and 3 taps. With no items
    // it prints one round and does not tap.
    for (size_t i = 0; i <= items; ++i) {
        const std::string& sprite = icon->GetComponent<Engine::Image>()->sprite;
        // The wrapped round is left out, or a first item without a sprite would count twice.
        if (sprite.empty() && i < items) ++withoutSprite;
        if (i == items) std::printf("wrapped to the first item:\n");
        std::printf("label \"%s\", sprite %s, clipboard \"%s\"\n",
                    label->GetComponent<Engine::Label>()->text.c_str(),
                    sprite.empty() ? "(none)" : sprite.c_str(), world.platform().clipboard.c_str());
        if (i == items) break;
        Engine::Input& input = Engine::Input::Of(world);
        input.Inject(0, Engine::TouchPhase::Began, at);
        input.Inject(0, Engine::TouchPhase::Ended, at);
        // Lets the tap take effect before the next round reads the label, sprite and clipboard.
        for (int f = 0; f < 3; ++f) world.Step(kFrame);
    }
    if (withoutSprite > 0)
        std::printf("icon preview: %zu of %zu items have no icon sprite (shown as \"(none)\")\n",
                    withoutSprite, items);
    std::printf("icon preview done\n");
    return 0;
}
