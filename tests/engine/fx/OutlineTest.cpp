/*
 * Builds an object from scene JSON and checks that the outline's fields arrive with the values
 * written there, including the nested back settings and the enabled flag. Targets are not part of
 * that data: code adds them afterwards, as pairs of a renderer and a sub-mesh index.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/fx/Outline.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "support/TestWorld.h"

namespace {

struct OutlineTest : TestSupport::TestWorld {};

TEST_F(OutlineTest, SceneDataSetsTheLookAndCodeAddsTargets) {
    Engine::Template t{"scenes/item",
                       nlohmann::ordered_json::parse(R"({"name": "Cup", "components": [
        {"type": "MeshRenderer", "materials": ["Body", "Handle"]},
        {"type": "Outline", "renderStyle": "FrontBack", "color": [0, 1, 0, 1], "width": 2,
         "backEnabled": true, "backWidth": 1, "enabled": false}]})")};
    Engine::GameObject* cup = Engine::Instantiate(world(), t);
    auto* outline = cup->GetComponent<Engine::Outline>();
    auto* renderer = cup->GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(outline->renderStyle, Engine::Outline::RenderStyle::FrontBack);
    EXPECT_EQ(outline->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(outline->width, 2);
    EXPECT_TRUE(outline->backParameters.enabled);
    EXPECT_EQ(outline->backParameters.width, 1);
    EXPECT_FALSE(outline->enabled());
    // One target for each of the two materials, added while the outline is disabled, which must
    // not prevent it.
    for (int slot = 0; slot < 2; ++slot) outline->AddTarget(renderer, slot);
    ASSERT_EQ(outline->targets().size(), 2u);
    // Targets keep the order in which they were added, so the second entry holds index 1.
    EXPECT_EQ(outline->targets()[1].subMeshIndex, 1);
    EXPECT_EQ(outline->targets()[1].renderer.get(), renderer);
}

}  // namespace
