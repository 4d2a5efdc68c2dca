/*
 * Checks how a RectTransform's anchors, pivot, size and position turn into a rectangle in screen
 * pixels, with y growing upwards from the bottom-left corner. Roots are laid out in the screen and
 * children in the nearest ancestor that has a rectangle, including its scale. The last test goes
 * the other way, from a screen point to a position.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using Engine::RectTransform;

struct RectTransformTest : TestSupport::TestWorld {
    RectTransformTest() {
        // Fixed here so that the expected rectangles don't depend on the default screen size.
        world().platform().screenWidth = 1000;
        world().platform().screenHeight = 2000;
    }
    // Without a parent the rectangle is a root and is laid out against the whole screen.
    RectTransform* Rect(Engine::GameObject* parent = nullptr) {
        Engine::GameObject* o = Make("rect");
        if (parent) o->SetParent(parent, false);
        return o->AddComponent<RectTransform>();
    }
};

void ExpectRect(const Engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionPlaceTheRectOnTheScreen) {
    // For "stretched with margins" the anchors span 1000 x 1000 pixels, the lower half of the
    // screen. Adding sizeDelta (-40, -20) gives 960 x 980, and the central pivot splits the
    // margins evenly, so the corner is (20, 10). For the top-right case the pivot sits at (1000 -
    // 10, 2000 - 10) = (990, 1990), and taking off the full size gives (790, 1890).
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Engine::Rect expected;
    } cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {450, 975, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        {"top-right, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {200, 100},
         {-10, -10},
         {790, 1890, 200, 100}},
        {"stretched full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 2000}},
        {"stretched with margins",
         {0, 0},
         {1, 0.5f},
         {0.5f, 0.5f},
         {-40, -20},
         {0, 0},
         {20, 10, 960, 980}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = Rect();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->SetAnchoredPosition(c.position);
        ExpectRect(rt->screenRect(), c.expected.x, c.expected.y, c.expected.width,
                   c.expected.height);
    }
}

TEST_F(RectTransformTest, ChildrenLayOutInTheirParentAndShareItsScale) {
    RectTransform* panel = Rect();
    panel->sizeDelta = {400, 400};  // centred: 300..700 x 800..1200
    RectTransform* corner = Rect(&panel->gameObject());
    // Anchors and pivot at zero pin the child's bottom-left corner to the panel's, at (300, 800).
    corner->anchorMin = corner->anchorMax = {0, 0};
    corner->pivot = {0, 0};
    corner->sizeDelta = {100, 100};
    ExpectRect(corner->screenRect(), 300, 800, 100, 100);

    // Halving the panel about its centre halves the child's distance and size.
    panel->transform().SetLocalScale(glm::vec3(0.5f));
    // The panel's centre is (500, 1000). The child's corner was 200 below and left of it and is
    // now 100 away, hence (400, 900).
    ExpectRect(corner->screenRect(), 400, 900, 50, 50);
    // A plain object in between does not change the parent rectangle.
    Engine::GameObject* plain = Make("plain");
    plain->SetParent(&panel->gameObject(), false);
    corner->gameObject().SetParent(plain, false);
    ExpectRect(corner->screenRect(), 400, 900, 50, 50);
}

TEST_F(RectTransformTest, SetScreenPositionPutsThePivotOnThePoint) {
    RectTransform* panel = Rect();
    panel->sizeDelta = {400, 400};
    // The scale makes screen and local distances differ. The target is (-377, -544) pixels from
    // the panel's centre, which is (-188.5, -272) in the panel's own units, so a setter that
    // ignored the scale would miss.
    panel->transform().SetLocalScale(glm::vec3(2));
    RectTransform* ring = Rect(&panel->gameObject());
    ring->SetScreenPosition({123, 456});
    EXPECT_NEAR(ring->screenPosition().x, 123, 1e-3f);
    EXPECT_NEAR(ring->screenPosition().y, 456, 1e-3f);
    EXPECT_TRUE(ring->ContainsScreenPoint({123, 456}));
}

}  // namespace
