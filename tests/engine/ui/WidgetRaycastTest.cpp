#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetRaycast.h"
#include "support/TestWorld.h"

namespace {

struct WidgetRaycastTest : TestSupport::TestWorld {
    template <class G>
    G* Widget(const std::string& name, Engine::GameObject* parent = nullptr) {
        Engine::GameObject* o = Make(name);
        if (parent) o->SetParent(parent, false);
        o->AddComponent<Engine::RectTransform>()->sizeDelta = {200, 200};  // centred on the screen
        return o->AddComponent<G>();
    }
    std::string At(glm::vec2 p = {540, 960}) {
        Engine::Graphic* g = Engine::RaycastWidgets(world(), p);
        return g ? g->gameObject().name() : "";
    }
};

TEST_F(WidgetRaycastTest, TheWidgetDrawnLastIsOnTop) {
    auto* back = Widget<Engine::Image>("back");
    EXPECT_EQ(At(), "back");
    auto* label = Widget<Engine::Label>("label", &back->gameObject());
    EXPECT_EQ(At(), "label");  // a child draws over its parent
    Widget<Engine::Image>("front");
    EXPECT_EQ(At(), "front");  // a later root draws over earlier ones
    Widget<Engine::Image>("front/child", &back->gameObject());
    EXPECT_EQ(At(), "front");  // however deep the earlier root's tree goes
    label->raycastTarget = false;
    EXPECT_EQ(At({540, 960}), "front");
    EXPECT_EQ(At({0, 0}), "");
}

}  // namespace
