// The item icon preview tool in the window program: its screen drawn, its Next button clicked by
// the mouse steps to the next item and copies its name to the system clipboard.
#include <SDL.h>
#include <gtest/gtest.h>

#include "WindowGame.h"
#include "desktop/SceneRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/creative/ItemIconPreview.h"

namespace {

glm::vec2 Centre(Engine::GameObject* widget) {
    return widget->GetComponent<Engine::RectTransform>()->screenPosition();
}

bool Background(glm::u8vec4 c) {
    const glm::vec4 bg = Desktop::SceneRenderer::background() * 255.0f;
    return std::abs(c.r - bg.r) < 3 && std::abs(c.g - bg.g) < 3 && std::abs(c.b - bg.b) < 3;
}

// Whether anything but the background is drawn across the middle row of a widget.
bool Drawn(WindowGame& game, Engine::GameObject* widget) {
    const Engine::Rect r = widget->GetComponent<Engine::RectTransform>()->screenRect();
    for (int i = 1; i < 20; ++i)
        if (!Background(
                game.PixelAt({r.x + r.width * static_cast<float>(i) / 20.0f, r.y + r.height / 2})))
            return true;
    return false;
}

TEST(IconPreviewWindow, TheNextButtonClickedStepsThePreviewOnScreen) {
    WindowRunOptions options;
    options.game.iconPreview = true;
    options.host.fixedStep = true;
    options.host.window = {.size = {270, 480}, .vsync = false};
    WindowGame game(options);
    game.Frames(2);
    auto* preview = game.world().FindFirstObjectByType<App::CreateIcon::ItemIconPreview>();
    ASSERT_NE(preview, nullptr);
    ASSERT_GE(preview->names().size(), 2u);
    Engine::GameObject* icon = game.world().FindObjectByName("Icon");
    auto* label = game.world().FindObjectByName("Index")->GetComponent<Engine::Label>();
    EXPECT_EQ(label->text, "0: " + preview->names()[0]);
    for (Engine::GameObject* drawn : {icon, &label->gameObject(), &preview->button()->gameObject()})
        EXPECT_TRUE(Drawn(game, drawn)) << drawn->name();

    game.Click(Centre(&preview->button()->gameObject()));
    game.Frames(1);
    EXPECT_EQ(label->text, "1: " + preview->names()[1]);
    char* clipboard = SDL_GetClipboardText();
    EXPECT_EQ(std::string(clipboard), preview->names()[1]);
    SDL_free(clipboard);
}

}  // namespace
