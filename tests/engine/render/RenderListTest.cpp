// What a stage turns into for the backend: one item per drawn sub-mesh with its material's look,
// and per camera what its culling mask lets through, at its depth, with the particles and
// outlines it sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/epsilon.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/fx/Outline.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/scene/SceneLoader.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

// A layer number, not a mask: its bit is 1 << 1 = 2. In the stage below, the effects camera's mask
// 2 is that bit alone, and the main camera's -3 is every bit except it.
constexpr int kEffects = 1;

// Two cameras as the stages have them: the main one without the effects layer, the effects one
// with it alone. A room, a two-slot vase (opaque body, blended glaze), a switched-off lamp, a
// hidden box, a missing mesh file and a sparkle on the effects layer.
constexpr const char* kStage = R"({"name": "stage", "children": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [
    {"type": "Camera", "orthographic": true, "main": true, "cullingMask": -3}]},
  {"name": "Effects Camera", "position": [0, 0, -10], "components": [
    {"type": "Camera", "orthographic": true, "cullingMask": 2}]},
  {"name": "Room", "position": [0, 0, 4], "components": [
    {"type": "MeshRenderer", "size": [4, 2, 1], "materials": ["Red"]}]},
  {"name": "Vase", "layer": 8, "position": [1, 0, 0], "components": [
    {"type": "MeshRenderer", "mesh": "Vase", "materials": ["Red", "Glaze"]}]},
  {"name": "Lamp", "components": [{"type": "MeshRenderer", "enabled": false}]},
  {"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer"}]},
  {"name": "Sparkle", "layer": 1, "components": [
    {"type": "ParticleSystem", "burstCount": 5, "startLifetime": 2}]}
]})";

// TempFolder stands first among the bases so that the folder is there before the world and is
// removed after it.
struct RenderListTest : TestSupport::TempFolder, TestSupport::TestWorld {
    RenderListTest() {
        Write("materials/Red.json",
              R"({"type": "Material", "fields": {"color": [0.9, 0.1, 0.1, 1]}})");
        // The alpha of 0.25 is what puts the vase's second slot among the blended items.
        Write("materials/Glaze.json",
              R"({"type": "Material", "fields": {"color": [1, 1, 1, 0.25], "unlit": true}})");
        Write("meshes/Vase.json", R"({"type": "Mesh", "fields": {
            "positions": [0,0,0, 1,0,0, 0,1,0], "subMeshes": [[0, 1, 2], [0, 2, 1]]}})");
        Engine::WorldOptions o;
        o.resourceDir = path();
        Remake(o);
        stage =
            Engine::Instantiate(world(), {"scenes/stage", nlohmann::ordered_json::parse(kStage)});
        // Lets the stage run once, after which the tests count the sparkle's five particles. They
        // do not step again, so that number holds through repeated builds.
        Step();
    }
    // Gives a reference, not a copy. A test that changes the stage calls this again and reads the
    // new result, not the frame it took before.
    const Engine::RenderFrame& Build() { return Engine::RenderList::Of(world()).Build(); }
    // Searches direct children only and gives null for an unknown name. The tests use the result
    // unchecked, so the name must be one from kStage.
    Engine::GameObject* Child(const std::string& name) {
        for (Engine::GameObject* c : stage->children())
            if (c->name() == name) return c;
        return nullptr;
    }
    // The items a view lists, as mesh key and sub-mesh.
    static std::vector<std::string> Shapes(const Engine::RenderFrame& f,
                                           const std::vector<Engine::SeenItem>& seen) {
        std::vector<std::string> out;
        for (const Engine::SeenItem& s : seen) {
            // Two steps of indices: a seen item points into `items`, and that item into `meshes`.
            // `seen` must therefore come from a view of the same frame `f`. The vase's glaze reads
            // "Vase/1".
            const Engine::RenderItem& item = f.items[s.item];
            out.push_back(f.meshes[item.mesh].key + "/" + std::to_string(item.subMesh));
        }
        return out;
    }
    Engine::GameObject* stage = nullptr;
};

using Keys = std::vector<std::string>;

TEST_F(RenderListTest, AStageYieldsOneItemPerDrawnSubMeshInItsMaterialsLook) {
    // A mesh file that is not there draws nothing.
    Make("Lost")->AddComponent<Engine::MeshRenderer>()->mesh = "Lost";
    const Engine::RenderFrame& f = Build();
    // The room, then the vase's two slots; the lamp is off, the box hidden, the lost mesh absent.
    ASSERT_EQ(f.items.size(), 3u);
    const Engine::RenderItem& room = f.items[0];
    EXPECT_EQ(f.meshes[room.mesh].primitive, Engine::Primitive::Cube);
    EXPECT_EQ(room.color, glm::vec4(0.9f, 0.1f, 0.1f, 1));
    EXPECT_FALSE(room.unlit);
    const Engine::RenderItem& body = f.items[1];
    const Engine::RenderItem& glaze = f.items[2];
    // Both slots share one mesh entry and differ in sub-mesh and material.
    EXPECT_EQ(body.mesh, glaze.mesh);
    EXPECT_EQ(f.meshes[body.mesh].key, "Vase");
    EXPECT_FALSE(f.meshes[body.mesh].primitive);
    EXPECT_EQ(f.meshes[body.mesh].subMeshes, 2u);
    EXPECT_EQ(glaze.subMesh, 1u);
    EXPECT_EQ(glaze.color.a, 0.25f);
    EXPECT_TRUE(glaze.unlit);
}

TEST_F(RenderListTest, EachCameraSeesTheLayersOfItsMaskOnly) {
    const Engine::RenderFrame& f = Build();
    ASSERT_EQ(f.views.size(), 2u);
    // Views come in the order of the cameras in the stage, main first.
    const Engine::RenderView& main = f.views[0];
    const Engine::RenderView& effects = f.views[1];
    EXPECT_EQ(Shapes(f, main.opaque), (Keys{"cube/0", "Vase/0"}));
    EXPECT_EQ(Shapes(f, main.blended), (Keys{"Vase/1"}));
    EXPECT_TRUE(main.particles.empty());
    EXPECT_TRUE(effects.opaque.empty());
    EXPECT_TRUE(effects.blended.empty());
    EXPECT_EQ(effects.particles.size(), 5u);

    struct Case {
        int mask;
        size_t opaque, blended, particles;
    };
    // Room is on layer 0, the vase on 8, the sparkle on 1. So -1 sees everything, 1 the room
    // alone, 1 << 8 the vase's body and glaze. The last mask is (1 << 1) | 1 = 3, as the shift
    // binds tighter: the room and the five particles.
    for (const Case& c : {Case{-1, 2, 1, 5}, Case{0, 0, 0, 0}, Case{1, 1, 0, 0},
                          Case{1 << 8, 1, 1, 0}, Case{1 << kEffects | 1, 1, 0, 5}}) {
        // The mask is read at each Build(), with no step in between.
        Engine::Camera::Main(world())->cullingMask = c.mask;
        const Engine::RenderView& v = Build().views[0];
        EXPECT_EQ(v.opaque.size(), c.opaque) << c.mask;
        EXPECT_EQ(v.blended.size(), c.blended) << c.mask;
        EXPECT_EQ(v.particles.size(), c.particles) << c.mask;
    }
}

TEST_F(RenderListTest, WhatIsSwitchedOffOrHiddenYieldsNothing) {
    Child("Vase")->SetActive(false);
    Child("Effects Camera")->GetComponent<Engine::Camera>()->SetEnabled(false);
    Child("Lamp")->GetComponent<Engine::MeshRenderer>()->SetEnabled(true);
    const Engine::RenderFrame& f = Build();
    // Three items, less the vase's two, plus the lamp, which is a plain cube once switched on.
    EXPECT_EQ(f.items.size(), 2u) << "the room and the lamp";
    // A switched-off camera has no view at all, rather than an empty one.
    ASSERT_EQ(f.views.size(), 1u);
    Child("Sparkle")->SetActive(false);
    // The main camera's own mask leaves out the sparkle's layer, so without opening it the list
    // would be empty whether or not the sparkle was hidden.
    Engine::Camera::Main(world())->cullingMask = -1;
    EXPECT_TRUE(Build().views[0].particles.empty());
}

TEST_F(RenderListTest, APrimitiveIsStretchedToItsBoundsAndSeenAtItsDepth) {
    auto* room = Child("Room")->GetComponent<Engine::MeshRenderer>();
    room->localBounds.center = {0, 1, 0};
    const Engine::RenderFrame& f = Build();
    // The unit cube's corner (0.5, 0.5, 0.5) times the size (4, 2, 1) is (2, 1, 0.5); the bounds'
    // centre lifts it to (2, 2, 0.5) and the room's position moves it to (2, 2, 4.5).
    const glm::vec4 corner = f.items[0].model * glm::vec4(0.5f, 0.5f, 0.5f, 1);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(glm::vec3(corner), glm::vec3(2, 2, 4.5f), 1e-5f)));
    EXPECT_EQ(f.items[0].stretch, glm::vec3(4, 2, 1));
    // Depth is measured from the camera at z = -10: the room at z = 4 is 14 away, the vase at 0 is
    // 10. The farther one stands first, so the opaque list is not sorted nearest first.
    EXPECT_FLOAT_EQ(f.views[0].opaque[0].depth, 14.0f);
    EXPECT_FLOAT_EQ(f.views[0].opaque[1].depth, 10.0f);
}

TEST_F(RenderListTest, AnOutlineShowsThroughTheCamerasThatSeeItsRenderer) {
    auto* outline = Child("Vase")->AddComponent<Engine::Outline>();
    // The 1 is the sub-mesh to outline, here the glaze.
    outline->AddTarget(Child("Vase")->GetComponent<Engine::MeshRenderer>(), 1);
    outline->width = 6;
    const Engine::RenderFrame& f = Build();
    ASSERT_EQ(f.views[0].outlines.size(), 1u);
    const Engine::RenderOutline& o = f.views[0].outlines[0];
    EXPECT_EQ(o.surface.subMesh, 1u);
    EXPECT_EQ(o.width, 6.0f);
    EXPECT_FALSE(o.back);
    // The vase's layer 8 is in the main camera's mask of -3 but not in the effects camera's mask
    // of 2.
    EXPECT_TRUE(f.views[1].outlines.empty());
    outline->SetEnabled(false);
    EXPECT_TRUE(Build().views[0].outlines.empty());
}

}  // namespace
