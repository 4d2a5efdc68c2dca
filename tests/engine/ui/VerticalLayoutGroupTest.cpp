/*
 * Checks that a VerticalLayoutGroup stacks its active children downwards from its top edge, once a
 * frame has run.
 */
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/TestWorld.h"

namespace {

class VerticalLayoutGroupTest : public TestSupport::TestWorld {};

TEST_F(VerticalLayoutGroupTest, ActiveChildrenStackFromTheTopByTheEndOfTheFrame) {
    Engine::GameObject* list = Make("List");
    auto* rect = list->AddComponent<Engine::RectTransform>();
    // Stretches the list over the whole screen, so its top edge is the screen height.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* layout = list->AddComponent<Engine::VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->paddingTop = 20;
    std::vector<Engine::RectTransform*> rows;
    for (float height : {100.0f, 50.0f, 80.0f}) {
        Engine::GameObject* row = Make("Row");
        row->SetParent(list, false);
        rows.push_back(row->AddComponent<Engine::RectTransform>());
        rows.back()->sizeDelta = {300, height};
    }
    // Switched off before the first frame, so the layout has to leave it out from the start.
    rows[1]->gameObject().SetActive(false);
    Step();
    const float top = static_cast<float>(world().platform().screenHeight);
    EXPECT_EQ(rows[0]->screenRect().y + rows[0]->screenRect().height, top - 20);
    // Padding 20, the first row's 100 and one gap of 10 put this top edge 130 below the screen's.
    // Counting the inactive row and its gap would make it 190.
    EXPECT_EQ(rows[2]->screenRect().y + rows[2]->screenRect().height, top - 20 - 100 - 10)
        << "the inactive row takes no place";
    // The row keeps its width of 300 and is centred across the list.
    EXPECT_EQ(rows[2]->screenRect().x,
              (static_cast<float>(world().platform().screenWidth) - 300) / 2);
}

}  // namespace
