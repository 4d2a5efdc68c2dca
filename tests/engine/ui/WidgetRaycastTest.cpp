#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawOrder.h"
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

// Only graphics enabled on active objects are walked; each way of leaving or joining is followed,
// within one frame as well, and a re-parented widget takes its new place in the draw order.
TEST_F(WidgetRaycastTest, WidgetsComeAndGoWithTheirObjects) {
    auto* back = Widget<Engine::Image>("back");
    auto* front = Widget<Engine::Label>("front");
    Engine::GameObject* holder = Make("holder");
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string top;
    } cases[] = {
        {"both", [] {}, "front"},
        {"front disabled", [&] { front->SetEnabled(false); }, "back"},
        {"front enabled", [&] { front->SetEnabled(true); }, "front"},
        {"front inactive", [&] { front->gameObject().SetActive(false); }, "back"},
        {"front active", [&] { front->gameObject().SetActive(true); }, "front"},
        {"back under a later root", [&] { back->gameObject().SetParent(holder, false); }, "back"},
        {"holder inactive", [&] { holder->SetActive(false); }, "front"},
        {"front destroyed",
         [&] {
             world().Destroy(&front->gameObject());
             world().CarryOutDestroys();
         },
         ""},
        {"holder active", [&] { holder->SetActive(true); }, "back"},
    };
    for (const Case& k : cases) {
        k.change();
        EXPECT_EQ(At(), k.top) << k.what;
    }
}

// A graphic added to an inactive object joins when the object turns active.
TEST_F(WidgetRaycastTest, AWidgetMadeInactiveJoinsWhenActivated) {
    Engine::GameObject* o = Make("late");
    o->SetActive(false);
    o->AddComponent<Engine::RectTransform>()->sizeDelta = {200, 200};
    o->AddComponent<Engine::Image>();
    EXPECT_EQ(At(), "");
    o->SetActive(true);
    EXPECT_EQ(At(), "late");
}

}  // namespace

namespace {

// A canvas of a higher sorting order stays above one made later, for touches as for drawing.
TEST_F(WidgetRaycastTest, ACanvasOfAHigherSortingOrderIsOnTop) {
    Engine::GameObject* overlay = Make("overlay");
    overlay->AddComponent<Engine::CanvasScaler>()->sortingOrder = 10;
    Widget<Engine::Image>("ad", overlay);
    Widget<Engine::Image>("later");
    EXPECT_EQ(At(), "ad");
    std::vector<std::string> drawn;
    for (Engine::Graphic* g : Engine::GraphicsInDrawOrder(world()))
        drawn.push_back(g->gameObject().name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"later", "ad"}));
    overlay->GetComponent<Engine::CanvasScaler>()->sortingOrder = -1;
    Step();
    EXPECT_EQ(At(), "later");
}

}  // namespace
