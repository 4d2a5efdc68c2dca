#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/SoundManager.h"
#include "game/screens/ResultUIPresenter.h"
#include "support/TestWorld.h"

namespace {

using Marrowby::UI::ResultUIPresenter;

class ResultUIPresenterTest : public TestSupport::TestWorld {
  protected:
    ResultUIPresenterTest() {
        auto tmpl = world().resources().LoadTemplate("templates/ResultPanel");
        panel = Engine::Instantiate(world(), *tmpl)->GetComponent<ResultUIPresenter>();
    }
    ResultUIPresenter* panel = nullptr;
};

TEST_F(ResultUIPresenterTest, PopsInFromNothingAndBindsNextAfterwards) {
    panel->Draw("Stage2Icon");
    EXPECT_EQ(panel->gameObject().FindChild("Icon")->GetComponent<Engine::Image>()->sprite,
              "Stage2Icon");
    int nexts = 0;
    auto sub = panel->ObservableOnNext().Subscribe([&](const Engine::Unit&) { ++nexts; });
    panel->button()->Click();
    EXPECT_EQ(nexts, 0);  // not bound before Show
    // A scale of 2 instead of 1 proves that Show takes its target from the panel's current scale.
    panel->transform().SetLocalScale(glm::vec3(2.0f));
    panel->Show();
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(0.0f));
    StepSeconds(0.15f);
    // The out-back ease overshoots on the way; by the end it rests at the authored scale.
    EXPECT_GT(panel->transform().localScale().x, 0.0f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 2.0f);
}

TEST_F(ResultUIPresenterTest, TwoPressesPublishOneNext) {
    int nexts = 0;
    auto sub = panel->ObservableOnNext().Subscribe([&](const Engine::Unit&) { ++nexts; });
    panel->Show();
    // No frame runs between Show and these presses, so the button is bound inside Show, and
    // whatever limits it to one event must act within the first press.
    panel->button()->Click();
    panel->button()->Click();  // the same frame
    Step();
    panel->button()->Click();
    EXPECT_EQ(nexts, 1);
    EXPECT_FALSE(panel->button()->enabled());
    EXPECT_TRUE(panel->gameObject().activeSelf());  // the panel stays until its scene goes
}

// A press that reaches the panel while its next is being heard, before the button goes off.
TEST_F(ResultUIPresenterTest, APressFromANextListenerPublishesNoSecondNext) {
    int nexts = 0;
    auto sub = panel->ObservableOnNext().Subscribe([&](const Engine::Unit&) {
        if (++nexts == 1) panel->button()->Click();
    });
    panel->Show();
    panel->button()->Click();
    EXPECT_EQ(nexts, 1);
}

}  // namespace
