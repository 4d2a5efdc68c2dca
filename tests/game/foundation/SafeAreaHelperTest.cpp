/*
 * Turns the platform's safe area into anchor fractions of the screen when the helper's scene
 * loads, and leaves them alone after that.
 */
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/foundation/SafeAreaHelper.h"
#include "support/TestWorld.h"

namespace {

class SafeAreaHelperTest : public TestSupport::TestWorld {};

TEST_F(SafeAreaHelperTest, FitsOnceAtCreationAndNeverAgain) {
    world().platform().screenWidth = 1000;
    world().platform().screenHeight = 2000;
    // Must be set before the scene loads. Left is 50 / 1000 = 0.05 and right (50 + 900) / 1000 =
    // 0.95; vertically 100 / 2000 and 1900 / 2000 give the same.
    world().platform().safeArea = {50, 100, 900, 1800};
    world().scenes().LoadScene("test_chain/SafeArea");
    auto& rect = *world().FindObjectByName("Helper")->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, 0));
    EXPECT_EQ(rect.sizeDelta, glm::vec2(0, 0));
    EXPECT_EQ(rect.anchorMin, glm::vec2(0.05f, 0.05f));
    EXPECT_EQ(rect.anchorMax, glm::vec2(0.95f, 0.95f));

    world().platform().safeArea = {0, 0, 1000, 2000};
    // A second fit would now give a right anchor of 1000 / 2000 = 0.5.
    world().platform().screenWidth = 2000;
    Step(3);
    EXPECT_EQ(rect.anchorMax, glm::vec2(0.95f, 0.95f));
}

TEST_F(SafeAreaHelperTest, WholeScreenSafeAreaGivesTheFullAnchors) {
    world().platform().safeArea = {0, 0, 1080, 1920};
    world().scenes().LoadScene("test_chain/SafeArea");
    auto& rect = *world().FindObjectByName("Helper")->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rect.anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(rect.anchorMax, glm::vec2(1, 1));
}

}  // namespace
