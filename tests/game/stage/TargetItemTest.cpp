/*
 * Exercises the TargetItem component in a test world: the pair name it derives from the object
 * name, the outlines it creates for renderers, and what selecting, missing and vanishing do to the
 * object. The naming and outline cases build their objects from scene JSON and run the creation
 * handlers before asserting anything. The pulse and vanish cases add the component to a plain
 * object instead. Animation is judged by stepping frames and comparing the local scale with the
 * authored one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/fx/Outline.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneLoader.h"
#include "game/stage/TargetItem.h"
#include "support/TestWorld.h"

namespace {

using Engine::Json;
using Marrowby::Game::TargetItem;

class TargetItemTest : public TestSupport::TestWorld {
  protected:
    // Builds one object tree from scene data and runs its creation handlers.
    Engine::GameObject* Spawn(const Json& object) {
        // Building and awakening are two steps, so the handlers run on a complete tree. The
        // outline case depends on that, because the item has to find the renderers of its
        // children.
        auto loaded =
            Engine::BuildObjects(world(), Json::array({object}), "test", nullptr, nullptr);
        Engine::AwakeObjects(world(), loaded);
        return loaded.roots.front();
    }
    TargetItem* Item(const std::string& name, Json extra = Json::object()) {
        Json item = {{"type", "Marrowby.Game.TargetItem"}, {"guid", "g-" + name}};
        // The update comes after the defaults, so a key in extra replaces the default type or guid
        // of the same name.
        item.update(extra);
        return Spawn({{"name", name}, {"components", {item}}})->GetComponent<TargetItem>();
    }
    static bool Near(glm::vec3 a, glm::vec3 b) {
        // Each of the three components must differ by less than 1e-5, so one axis that is off
        // fails the comparison.
        return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f)));
    }
};

TEST_F(TargetItemTest, PairNameIsTheObjectNameUpToSpaceAndParenthesis) {
    const std::pair<const char*, const char*> cases[] = {
        {"Cup (1)", "Cup"},
        {"Cup (2)", "Cup"},
        {"Cup", "Cup"},
        {"Cup(1)", "Cup(1)"},
        {"Old Cup (1) (2)", "Old Cup"},
    };
    // The name is cut at the first " (": "Old Cup (1) (2)" gives "Old Cup", not "Old Cup (1)".
    // "Cup(1)" has no space before the parenthesis and stays whole.
    for (auto [objectName, pairName] : cases) {
        TargetItem* item = Item(objectName);
        EXPECT_EQ(item->Name(), pairName) << objectName;
        EXPECT_EQ(item->Guid(), std::string("g-") + objectName);
    }
}

TEST_F(TargetItemTest, OneDisabledOutlinePerActiveRendererWithATargetPerMaterial) {
    // Three renderers are present, but Hidden is inactive, so two outlines are expected. The three
    // materials on the lamp itself must become three targets, numbered 0 to 2.
    Json object = {
        {"name", "Lamp (1)"},
        {"components",
         {{{"type", "Marrowby.Game.TargetItem"}, {"guid", "g"}, {"UseBackOutLine", true}},
          {{"type", "MeshRenderer"}, {"materials", {"metal", "glass", "cloth"}}}}},
        {"children",
         {{{"name", "Shade"}, {"components", {{{"type", "MeshRenderer"}}}}},
          {{"name", "Hidden"}, {"active", false}, {"components", {{{"type", "MeshRenderer"}}}}}}},
    };
    auto* lamp = Spawn(object);
    auto* item = lamp->GetComponent<TargetItem>();
    ASSERT_EQ(item->outlinables().size(), 2u);
    // The outline of the item's own object comes first in the list, ahead of those of its
    // children.
    auto* body = item->outlinables()[0].get();
    EXPECT_EQ(&body->gameObject(), lamp);
    ASSERT_EQ(body->targets().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(body->targets()[static_cast<size_t>(i)].subMeshIndex, i);
    EXPECT_EQ(body->renderStyle, Engine::Outline::RenderStyle::FrontBack);
    EXPECT_TRUE(body->backParameters.enabled);
    EXPECT_FALSE(body->enabled());
    EXPECT_EQ(&item->outlinables()[1]->gameObject(), lamp->FindChild("Shade"));
    EXPECT_EQ(lamp->FindChild("Hidden")->GetComponent<Engine::Outline>(), nullptr);

    item->Select();
    EXPECT_TRUE(body->enabled() && item->outlinables()[1]->enabled());
    item->Unselect();
    EXPECT_FALSE(body->enabled() || item->outlinables()[1]->enabled());
}

TEST_F(TargetItemTest, BackOutlineFollowsTheDesignerFlag) {
    Json object = {
        {"name", "Key"},
        {"components",
         {{{"type", "Marrowby.Game.TargetItem"}, {"guid", "k1"}}, {{"type", "MeshRenderer"}}}}};
    auto* item = Spawn(object)->GetComponent<TargetItem>();
    ASSERT_EQ(item->outlinables().size(), 1u);
    // The flag is absent from this JSON, so this also fixes its default as off.
    EXPECT_FALSE(item->outlinables()[0]->backParameters.enabled);
}

TEST_F(TargetItemTest, SelectPulsesToOnePointTwoAndBackFromTheAuthoredScale) {
    Engine::GameObject* o = world().CreateObject("Vase");
    o->transform().SetLocalScale(glm::vec3(2.0f));
    auto* vase = o->AddComponent<TargetItem>();
    vase->Select();
    Step();
    // The peak is relative to the authored scale: 2.0 * 1.2 = 2.4. A pulse to an absolute 1.2
    // would shrink this object.
    EXPECT_TRUE(Near(o->transform().localScale(), glm::vec3(2.4f)));
    Step();
    EXPECT_TRUE(Near(o->transform().localScale(), glm::vec3(2.0f)));
}

TEST_F(TargetItemTest, AMissPulseDuringASelectPulseEndsAtTheAuthoredScale) {
    // Short frames leave the select pulse unfinished when Wrong arrives. If the miss pulse took
    // the scale of that moment as its base, the object would never return to 2.0.
    dt = 0.05f;
    Engine::GameObject* o = world().CreateObject("Vase");
    o->transform().SetLocalScale(glm::vec3(2.0f));
    auto* vase = o->AddComponent<TargetItem>();
    vase->Select();
    Step();
    vase->Wrong();
    Step(3);
    EXPECT_FALSE(Near(o->transform().localScale(), glm::vec3(2.0f)));  // still pulsing
    Step(10);
    EXPECT_TRUE(Near(o->transform().localScale(), glm::vec3(2.0f)));
}

TEST_F(TargetItemTest, VanishDetachesKeepingTheWorldPoseAndDeactivates) {
    auto* root = world().CreateObject("Items");
    root->transform().SetLocalPosition({1, 2, 3});
    root->transform().SetLocalScale(glm::vec3(2.0f));
    auto* o = world().CreateObject("Cup (1)");
    o->SetParent(root, false);
    // The world position comes from the parent's scale and offset: 1 + 2 * 1 = 3 on x, with y and
    // z taken from the root. Detaching must keep (3, 2, 3) and the scale of 2.
    o->transform().SetLocalPosition({1, 0, 0});
    auto* cup = o->AddComponent<TargetItem>();
    cup->Vanish();
    EXPECT_EQ(o->parent(), nullptr);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(Near(o->transform().position(), {3, 2, 3}));
    EXPECT_TRUE(Near(o->transform().lossyScale(), glm::vec3(2.0f)));
}

}  // namespace
