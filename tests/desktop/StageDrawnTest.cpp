// Each bundled stage's first frame as the window draws it: every item meant to be in plain view
// shows at the centre of its largest part, in one of its own materials, and an item seen only
// after a turn does not; and the 3D pass batches the room into few draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "desktop/Host.h"
#include "desktop/Letterbox.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/stage/TargetItem.h"

namespace {

using Marrowby::Game::TargetItem;

// The items the stage tool reports partly behind something and seen only after a turn from the
// first view (tools/make-stages); the rest are in plain view.
struct FirstView {
    std::set<std::string> partly, hidden;
};
const std::map<std::string, FirstView> kFirstView = {
    {"Stage1", {{}, {"Book (2)", "Apple (2)"}}},
    {"Stage2",
     {{"Hat (1)", "Teddy (2)", "Umbrella (2)", "Spoon (2)"},
      {"Shoe (1)", "Shoe (2)", "Glasses (2)"}}},
    {"Stage3",
     {{"Cup (1)", "Ring (1)", "Key (1)", "Pear (1)", "Feather (2)", "Compass (2)"},
      {"Shell (1)", "Anchor (2)", "Dice (2)", "Scissors (2)", "Ring (2)", "Shell (2)"}}}};

bool Red(glm::u8vec4 c) { return c.r > 180 && c.g < 80 && c.b < 80; }

// Whether a drawn colour is a material's colour under some light: the same hue and mix.
bool LitFrom(glm::u8vec4 pixel, const glm::vec4& material) {
    const glm::vec3 p(pixel.r, pixel.g, pixel.b), m(material);
    const float lengths = glm::length(p) * glm::length(m);
    return lengths > 0 && glm::dot(p, m) / lengths > 0.985f;
}

class StageDrawn : public ::testing::Test {
  protected:
    void Open(const std::string& stage) {
        world.log().sink = [](const Engine::LogLine&) {};  // a stage alone misses its game
        Engine::Scene* scene = world.scenes().LoadScene(stage);
        ASSERT_NE(scene, nullptr);
        for (Engine::GameObject* root : scene->GetRootGameObjects())
            if (root->name() == "HUD" || root->GetComponent<Engine::RectTransform>())
                root->SetActive(false);
        if (!host)
            host = std::make_unique<Desktop::Host>(
                world, Desktop::HostSettings{.window = {.size = {540, 960}}, .fixedStep = true});
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 1; i <= n; ++i) {
            if (i == n) host->CaptureNextFrame();
            host->Frame();
        }
    }
    glm::u8vec4 PixelAt(const glm::vec3& worldPoint) {
        const glm::vec3 s = Engine::Camera::Main(world)->WorldToScreenPoint(worldPoint);
        const glm::vec2 fb = Desktop::ScreenToFramebuffer(
            {s.x, s.y}, host->viewport(),
            {world.platform().screenWidth, world.platform().screenHeight});
        return host->capture().At(static_cast<int>(fb.x), static_cast<int>(fb.y));
    }
    // The item's largest part but a ring's (its middle is empty): where the item surely shows.
    static Engine::MeshRenderer* Largest(TargetItem& item) {
        std::vector<Engine::MeshRenderer*> parts;
        item.gameObject().GetComponentsInChildren(parts);
        std::erase_if(parts, [](auto* r) { return r->mesh == "torus"; });
        auto volume = [](const Engine::MeshRenderer* r) {
            const glm::vec3 s = r->localBounds.size;
            return s.x * s.y * s.z;
        };
        return parts.empty() ? nullptr
                             : *std::max_element(parts.begin(), parts.end(), [&](auto* a, auto* b) {
                                   return volume(a) < volume(b);
                               });
    }
    // Draws the item in the test red and says whether it shows at `at`; its looks come back.
    bool ShowsRed(TargetItem& item, const glm::vec3& at) {
        std::vector<Engine::MeshRenderer*> parts;
        item.gameObject().GetComponentsInChildren(parts);
        std::vector<std::vector<std::string>> looks;
        for (auto* r : parts) looks.push_back(std::exchange(r->materials, {"test/WindowTestRed"}));
        Frames(1);
        const bool red = Red(PixelAt(at));
        for (size_t i = 0; i < parts.size(); ++i) parts[i]->materials = looks[i];
        return red;
    }

    Engine::World world;
    std::unique_ptr<Desktop::Host> host;
};

TEST_F(StageDrawn, PlainViewItemsShowTheirOwnMaterialsAndHiddenOnesDoNot) {
    for (const auto& [stage, view] : kFirstView) {
        SCOPED_TRACE(stage);
        Open(stage);
        int plain = 0;
        for (TargetItem* item : world.FindObjectsByType<TargetItem>()) {
            const std::string name = item->gameObject().name();
            Engine::MeshRenderer* part = Largest(*item);
            ASSERT_NE(part, nullptr) << name;
            const glm::vec3 at = part->bounds().center;
            const glm::u8vec4 drawn = PixelAt(at);
            std::vector<Engine::MeshRenderer*> parts;
            item->gameObject().GetComponentsInChildren(parts);
            const bool own = std::any_of(parts.begin(), parts.end(), [&](auto* r) {
                auto m = Engine::Material::Load(world, r->materials[0]);
                return m && LitFrom(drawn, m->color);
            });
            if (view.partly.count(name)) continue;  // whether its largest part shows varies
            if (view.hidden.count(name)) {
                EXPECT_FALSE(ShowsRed(*item, at)) << name << " shows through what hides it";
                continue;
            }
            ++plain;
            EXPECT_TRUE(own) << name << " at its centre shows " << int(drawn.r) << ","
                             << int(drawn.g) << "," << int(drawn.b);
            EXPECT_TRUE(ShowsRed(*item, at)) << name << " is covered at its centre";
        }
        EXPECT_GE(plain, 10);
    }
}

TEST_F(StageDrawn, EachStageTakesFewDrawCalls) {
    // Copies of one shape share a draw whatever their materials: a stage is a handful of shapes
    // through the main camera, its glass, and the effects camera's sparkles. The shipped stages
    // take 7 or 8; one draw per material or per camera pass of the room would pass 12.
    for (const auto& entry : kFirstView) {
        SCOPED_TRACE(entry.first);
        Open(entry.first);
        EXPECT_LE(host->scene().drawCalls(), 12);
    }
}

}  // namespace
