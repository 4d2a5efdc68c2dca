/*
 * Loads a scene with two rects, Fixed and Auto, on a simulated screen and compares the anchors
 * each takes from the safe area. Screen size and safe area go in before the scene loads, because
 * Fixed fits itself during the load and keeps that result. Auto is fitted on a frame step, and
 * again once the resolution has changed.
 */
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/foundation/ZuSafeArea.h"
#include "support/TestWorld.h"

namespace {

class ZuSafeAreaTest : public TestSupport::TestWorld {
  protected:
    // Loads the fitting scene on a screen of w x h with the safe area `safe`.
    void Load(int w, int h, Engine::Rect safe) {
        world().platform().screenWidth = w;
        world().platform().screenHeight = h;
        world().platform().safeArea = safe;
        world().scenes().LoadScene("test_chain/SafeArea");
    }
    Engine::RectTransform& Rect(const char* name) {
        return *world().FindObjectByName(name)->GetComponent<Engine::RectTransform>();
    }
};

TEST_F(ZuSafeAreaTest, WholeScreenSafeAreaGivesTheFullAnchors) {
    Load(1080, 1920, {0, 0, 1080, 1920});
    Step();
    for (const char* name : {"Fixed", "Auto"}) {
        EXPECT_EQ(Rect(name).anchorMin, glm::vec2(0, 0)) << name;
        EXPECT_EQ(Rect(name).anchorMax, glm::vec2(1, 1)) << name;
        EXPECT_EQ(Rect(name).sizeDelta, glm::vec2(0, 0)) << name;
    }
}

TEST_F(ZuSafeAreaTest, WithoutAutoAdjustItFitsOnceAtCreationAndWithItAfterEveryResize) {
    // The anchors are the safe area's edges divided by the screen size: bottom 100 / 2000 = 0.05,
    // top (100 + 1800) / 2000 = 0.95.
    Load(1000, 2000, {0, 100, 1000, 1800});
    EXPECT_EQ(Rect("Fixed").anchorMin, glm::vec2(0, 0.05f));
    EXPECT_EQ(Rect("Fixed").anchorMax, glm::vec2(1, 0.95f));
    EXPECT_EQ(Rect("Auto").anchorMax, glm::vec2(0.5f)) << "auto waits for its first frame";
    Step();
    EXPECT_EQ(Rect("Auto").anchorMax, glm::vec2(1, 0.95f));

    // The same resolution with another safe area is no resize: nothing refits.
    world().platform().safeArea = {0, 0, 1000, 2000};
    Step();
    EXPECT_EQ(Rect("Auto").anchorMax, glm::vec2(1, 0.95f));

    world().platform().screenWidth = 2000;
    world().platform().screenHeight = 1000;
    // Now the inset is on x: 100 / 2000 = 0.05 and 1900 / 2000 = 0.95.
    world().platform().safeArea = {100, 0, 1800, 1000};
    Step();
    EXPECT_EQ(Rect("Auto").anchorMin, glm::vec2(0.05f, 0));
    EXPECT_EQ(Rect("Auto").anchorMax, glm::vec2(0.95f, 1));
    EXPECT_EQ(Rect("Fixed").anchorMax, glm::vec2(1, 0.95f));
}

}  // namespace
