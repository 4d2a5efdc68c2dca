#include <gtest/gtest.h>

#include "desktop/canvas/CanvasFixture.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "support/StageHud.h"

namespace {

using CanvasTesting::CanvasFixture;

// Sprites and glyphs share one atlas texture, so the stage's heads-up display, and the settings
// over it, draw in a call or two however many widgets they hold.
TEST_F(CanvasFixture, TheHudAndTheSettingsOverItDrawInAFewCalls) {
    SetScreen(1080, 1920);
    TestSupport::LoadStageHud(world());
    Step();
    Render("batch_hud");
    const Engine::DrawList& hud = Engine::Canvas::Of(world()).drawList();
    EXPECT_GT(hud.commands.size(), 10u);
    EXPECT_LE(renderer().drawCalls(), 2);
    Engine::Instantiate(world(), *world().resources().LoadTemplate("templates/SettingUI"));
    Step();
    Render("batch_hud_settings");
    EXPECT_LE(renderer().drawCalls(), 3);
    EXPECT_EQ(renderer().atlasPages(), 1u);
}

}  // namespace
