/*
 * Checks how a renderer's mesh name is read and which asset files load at all. The fixture writes
 * good and bad JSON files into a temporary folder, then remakes the world with that folder as its
 * resource root. One test sends renderers through the scene loader, where a name that is neither a
 * primitive nor a file throws. The other loads assets directly, where a bad or missing file gives
 * an empty result instead.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Sprite.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

// A world reading its resources from a folder the test writes.
struct MeshTest : TestSupport::TestWorld {
    TestSupport::TempFolder res;
    MeshTest() {
        res.Write("meshes/Wedge.json", R"({"type": "Mesh", "fields": {
            "positions": [0,0,0, 1,0,0, 0,1,0], "subMeshes": [[0, 1, 2]]}})");
        // Nine numbers make three vertices, so the valid indices are 0 to 2 and the 3 is one too
        // many.
        res.Write("meshes/Stray.json", R"({"type": "Mesh", "fields": {
            "positions": [0,0,0, 1,0,0, 0,1,0], "subMeshes": [[0, 1, 3]]}})");
        res.Write("materials/Red.json",
                  R"({"type": "Material", "fields": {"color": [0.9, 0.1, 0.1, 1]}})");
        res.Write("materials/Glow.json",
                  R"({"type": "Material", "fields": {"color": [2, 0, 0, 1]}})");
        res.Write("sprites/Panel.json", R"({"type": "Sprite", "fields": {"width": 96,
            "height": 64, "image": "Panel.png", "border": [24, 16, 24, 16]}})");
        // The side borders need 24 + 24 = 48 of a width of 40. In Panel above, the same 48 fits
        // into 96.
        res.Write("sprites/Thin.json", R"({"type": "Sprite", "fields": {"width": 40,
            "height": 64, "border": [24, 0, 24, 0]}})");
        Engine::WorldOptions o;
        o.resourceDir = res.path();
        // The base class is built before `res` exists, so its first world cannot know this folder.
        Remake(o);
    }
    // `fields` is pasted into the JSON right after the component's type, so it must be empty or
    // start with a comma, as in `, "mesh": "torus"`.
    Engine::MeshRenderer* Load(const std::string& fields) {
        Engine::Template t{"scenes/room", nlohmann::ordered_json::parse(
                                              R"({"name": "thing", "components": [{"type":
            "MeshRenderer")" + fields + "}]}")};
        return Engine::Instantiate(world(), t)->GetComponent<Engine::MeshRenderer>();
    }
};

TEST_F(MeshTest, RendererNamesAPrimitiveOrAMeshFile) {
    // With no mesh named, the renderer is a cube.
    EXPECT_EQ(Load("")->primitive(), Engine::Primitive::Cube);
    EXPECT_EQ(Load(R"(, "mesh": "torus")")->primitive(), Engine::Primitive::Torus);
    Engine::MeshRenderer* wedge = Load(R"(, "mesh": "Wedge")");
    EXPECT_FALSE(wedge->primitive());
    ASSERT_TRUE(Engine::Mesh::Load(world(), wedge->mesh));
    EXPECT_EQ(Engine::Mesh::Load(world(), wedge->mesh)->subMeshes.size(), 1u);
    // A typo is bad content, named by its field.
    try {
        Load(R"(, "mesh": "shpere")");
        // Reached only if Load did not throw; without it the test would pass when the typo is
        // accepted.
        FAIL() << "an unknown mesh was taken";
    } catch (const Engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("mesh"), std::string::npos) << e.what();
    }
    // Each name must survive the way to the enum and back.
    for (const char* name : {"cube", "sphere", "cylinder", "cone", "capsule", "torus", "plane"})
        EXPECT_STREQ(Engine::PrimitiveName(*Engine::PrimitiveByName(name)), name);
}

TEST_F(MeshTest, BadAssetsReadAsNoneWithALogLine) {
    EXPECT_FALSE(Engine::Mesh::Load(world(), "Stray"));     // an index past the last vertex
    EXPECT_FALSE(Engine::Material::Load(world(), "Glow"));  // a channel above 1
    EXPECT_FALSE(Engine::Material::Load(world(), "Missing"));
    EXPECT_FALSE(Engine::Sprite::Load(world(), "Thin"));  // borders wider than the sprite
    EXPECT_GE(Logged("Stray"), 1u);
    EXPECT_GE(Logged("Glow"), 1u);

    auto red = Engine::Material::Load(world(), "Red");
    ASSERT_TRUE(red);
    EXPECT_FLOAT_EQ(red->color.r, 0.9f);
    auto panel = Engine::Sprite::Load(world(), "Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->image, "Panel.png");
    EXPECT_EQ(panel->border, glm::vec4(24, 16, 24, 16));
}

}  // namespace
