/*
 * Publishes stage percentages through the progress service and checks that the bar's image fill
 * follows as the percentage divided by 100.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneLoader.h"
#include "game/screens/StageProgressBarUI.h"
#include "game/stage/GameProgressNotifyService.h"
#include "support/TestWorld.h"

namespace {

class StageProgressBarUITest : public TestSupport::TestWorld {};

TEST_F(StageProgressBarUITest, FillFollowsThePublishedPercentageFromCreation) {
    // The fill starts at 0.7, which no case expects, so a bar that ignores the service fails on
    // the first one.
    Engine::Json bar = {
        {"name", "Bar"},
        {"components",
         {{{"type", "Image"}, {"fillAmount", 0.7}},
          {{"type", "Marrowby.UI.StageProgressBarUI"}, {"_barImage", {{"ref", "Bar"}}}}}}};
    auto loaded =
        Engine::BuildObjects(world(), Engine::Json::array({bar}), "test", nullptr, nullptr);
    Engine::AwakeObjects(world(), loaded);
    auto* image = loaded.roots[0]->GetComponent<Engine::Image>();
    auto* hub = Marrowby::Service::GameProgressNotifyService::Instance();
    // Published before the bar's first frame, as a stage does when it starts.
    const std::pair<float, float> cases[] = {{50, 0.5f}, {0, 0}, {100, 1}, {33, 0.33f}};
    for (auto [percent, fill] : cases) {
        // No frame is stepped, so the bar must subscribe while waking and write the fill inside
        // the notify call.
        hub->NotifyStageProgressChange(percent);
        EXPECT_FLOAT_EQ(image->fillAmount, fill) << percent;
    }
}

}  // namespace
