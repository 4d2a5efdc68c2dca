/*
 * Checks a Toggle's two ways of reporting its state, and that a click does nothing while it isn't
 * interactable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Toggle.h"
#include "support/TestWorld.h"

namespace {

struct ToggleTest : TestSupport::TestWorld {};

TEST_F(ToggleTest, ToggleStreamsGiveTheStateOnSubscribingAndThenChangesOnly) {
    auto* toggle = Make("t")->AddComponent<Engine::Toggle>();
    toggle->SetIsOn(false);
    std::vector<bool> stream, changes;
    toggle->ValueStream().Subscribe(toggle, [&](bool v) { stream.push_back(v); });
    toggle->onValueChanged().Subscribe(toggle, [&](bool v) { changes.push_back(v); });
    toggle->SetIsOn(false);  // no change
    toggle->SetIsOn(true);
    toggle->Click();
    // The leading false is the state at subscribing, which onValueChanged does not send. Click
    // then flips true back to false.
    EXPECT_EQ(stream, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    toggle->interactable = false;
    toggle->Click();
    EXPECT_FALSE(toggle->isOn());
}

}  // namespace
