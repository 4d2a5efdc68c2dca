/*
 * Checks that a Slider limits its value to its range and reports only real changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "support/TestWorld.h"

namespace {

struct SliderTest : TestSupport::TestWorld {};

TEST_F(SliderTest, SliderKeepsItsValueInRangeAndPublishesOnlyChanges) {
    auto* slider = Make("s")->AddComponent<Engine::Slider>();
    slider->SetRange(10, 0);  // reversed: swapped
    std::vector<float> changes;
    slider->onValueChanged().Subscribe(slider, [&](float v) { changes.push_back(v); });
    slider->SetValue(4);
    slider->SetValue(4);
    slider->SetValue(25);
    slider->SetValue(-3);
    slider->SetRange(2, 5);  // the value follows the range
    // The repeated 4 adds nothing, 25 is held to 10 and -3 to 0, and the new range 2..5 lifts the
    // 0 to 2.
    EXPECT_EQ(changes, (std::vector<float>{4, 10, 0, 2}));
    std::vector<float> stream;
    slider->ValueStream().Subscribe(slider, [&](float v) { stream.push_back(v); });
    // A new subscriber to the stream gets the current value at once.
    EXPECT_EQ(stream, std::vector<float>{2});
}

}  // namespace
