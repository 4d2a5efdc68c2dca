/*
 * Drives Engine::Button from JSON templates whose onClickCalls list names operations on other
 * objects. Build instantiates a dialog with a ButtonTarget on its root and a button on its child,
 * and the operations write to the shared log behind Heard(), which the tests compare with the
 * expected calls. Destroys are followed by Step() before the log is read. Bindings that cannot be
 * resolved must make the instantiation itself throw.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "support/TestWorld.h"

namespace {

// The operations are called by name from data and get no pointer to the test, so they write to
// this function-local static, which outlives each test.
std::vector<std::string>& Heard() {
    static std::vector<std::string> h;
    return h;
}

struct ButtonTarget : Engine::Component {
    void Yes() { Heard().push_back("yes:" + gameObject().name()); }
    void No() { Heard().push_back("no:" + gameObject().name()); }
};
ENGINE_REGISTER_COMPONENT(ButtonTarget, "Test.ButtonTarget");
ENGINE_REGISTER_OPERATION(ButtonTarget, "Test.ButtonTarget", Yes);
ENGINE_REGISTER_OPERATION(ButtonTarget, "Test.ButtonTarget", No);

struct ButtonTest : TestSupport::TestWorld {
    // The log lasts for the whole process, so without this a test would see the entries of the one
    // before it.
    ButtonTest() { Heard().clear(); }
    // The text of calls is pasted in as the raw value of onClickCalls, so it has to be valid JSON
    // by itself, though it need not be a valid binding.
    Engine::GameObject* Build(const std::string& calls) {
        Engine::Template t{"templates/test/Dialog", nlohmann::ordered_json::parse(R"(
            {"name": "Dialog", "components": [{"type": "Test.ButtonTarget"}], "children": [
              {"name": "Agree", "components": [{"type": "Button", "onClickCalls": )" +
                                                                                  calls + "}]}]}")};
        return Engine::Instantiate(world(), t);
    }
};

TEST_F(ButtonTest, ClickCallsTheBoundOperationsInOrderAfterTheListeners) {
    Engine::GameObject* dialog = Build(R"([
        {"target": {"ref": "Dialog"}, "component": "Test.ButtonTarget", "operation": "Yes"},
        {"target": {"ref": "Dialog"}, "component": "Test.ButtonTarget", "operation": "No"}])");
    auto* button = dialog->FindChild("Agree")->GetComponent<Engine::Button>();
    // The listener subscribes after the bindings were read from the template and is still expected
    // first: listeners go before bound calls, whatever the order of setup.
    button->onClick().Subscribe(button, [](Engine::Unit) { Heard().push_back("listener"); });
    button->Click();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"listener", "yes:Dialog", "no:Dialog"}));
}

TEST_F(ButtonTest, AGoneTargetIsSkipped) {
    Engine::GameObject* dialog = Build(
        R"([{"target": {"ref": "Dialog"}, "component": "Test.ButtonTarget", "operation": "Yes"}])");
    auto* button = dialog->FindChild("Agree")->GetComponent<Engine::Button>();
    // Only the component goes; the dialog object and the button on its child stay, so the click
    // still runs with a binding that has lost its target.
    world().Destroy(dialog->GetComponent<ButtonTarget>());
    Step();
    button->Click();
    EXPECT_TRUE(Heard().empty());
}

// Clicks a button from its destroy handler, as a closing panel may.
struct ClickOnDestroy : Engine::Component {
    Engine::Button* button = nullptr;
    void OnDestroy() override { button->Click(); }
};

// A panel's teardown that clicks its own button must not reach a target already doomed with it.
TEST_F(ButtonTest, ATargetBeingDestroyedIsSkipped) {
    Engine::Template t{"templates/test/Panel", nlohmann::ordered_json::parse(R"(
        {"name": "Panel", "children": [
          {"name": "Agree", "components": [{"type": "Button", "onClickCalls": [
            {"target": {"ref": "Panel/Target"}, "component": "Test.ButtonTarget",
             "operation": "Yes"}]}]},
          {"name": "Target", "components": [{"type": "Test.ButtonTarget"}]}]})")};
    Engine::GameObject* panel = Engine::Instantiate(world(), t);
    auto* button = panel->FindChild("Agree")->GetComponent<Engine::Button>();
    // This first click shows that the binding resolves, so the empty log further down can only
    // come from the teardown.
    button->Click();
    EXPECT_EQ(Heard(), std::vector<std::string>{"yes:Target"});
    Heard().clear();
    // The pointer has to be set before the destroy, because OnDestroy uses it without a check.
    panel->AddComponent<ClickOnDestroy>()->button = button;
    world().Destroy(panel);
    Step();
    EXPECT_EQ(Heard(), std::vector<std::string>{});
}

TEST_F(ButtonTest, BadBindingsAreContentErrorsNamingTheField) {
    // In order: an object where a list is expected, an unknown target, an unknown operation, an
    // unregistered component type, and a missing component field.
    for (
        const char* calls : {
            R"({"target": {"ref": "Dialog"}})",
            R"([{"target": {"ref": "Nowhere"}, "component": "Test.ButtonTarget", "operation": "Yes"}])",
            R"([{"target": {"ref": "Dialog"}, "component": "Test.ButtonTarget", "operation": "Maybe"}])",
            R"([{"target": {"ref": "Dialog"}, "component": "Nope", "operation": "Yes"}])",
            R"([{"target": {"ref": "Dialog"}, "operation": "Yes"}])",
        }) {
        SCOPED_TRACE(calls);
        try {
            Build(calls);
            ADD_FAILURE() << "no error";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("onClickCalls"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
