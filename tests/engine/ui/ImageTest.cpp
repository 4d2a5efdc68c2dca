/*
 * Checks that an Image keeps its fill amount within 0..1 and takes its fields from scene data. One
 * test calls the setter directly, the other instantiates a JSON template and reads the component
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"

namespace {

struct ImageTest : TestSupport::TestWorld {};

TEST_F(ImageTest, FillStaysBetweenZeroAndOne) {
    auto* image = Make("bar")->AddComponent<Engine::Image>();
    struct Case {
        // NAN compares false with everything, so a plain pair of range comparisons would let it
        // through; it must end up as 0.
        float given, kept;
    } cases[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {1.7f, 1}, {-0.2f, 0}, {NAN, 0}};
    for (const auto& c : cases) {
        image->SetFillAmount(c.given);
        EXPECT_EQ(image->fillAmount, c.kept) << c.given;
    }
}

TEST_F(ImageTest, SceneDataSetsSpriteColourFillAndEnabled) {
    Engine::Template t{"scenes/hud",
                       nlohmann::ordered_json::parse(R"({"name": "icon", "components": [
        {"type": "Image", "sprite": "Icon_Cup", "color": [1, 0, 0, 0.5], "fillAmount": 3,
         "raycastTarget": false, "enabled": false}]})")};
    auto* image = Engine::Instantiate(world(), t)->GetComponent<Engine::Image>();
    EXPECT_EQ(image->sprite, "Icon_Cup");
    EXPECT_EQ(image->alpha(), 0.5f);
    // The data says 3, so loading must limit the value just as the setter does.
    EXPECT_EQ(image->fillAmount, 1.0f);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_FALSE(image->enabled());
}

}  // namespace
