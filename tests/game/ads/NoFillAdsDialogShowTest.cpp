/*
 * Checks that each no-ads report opens one dialog while the component is started and alive, and
 * none before or after. The fixture spawns the component on a loaded stage without running a
 * frame, so a test has to call Step before its reports are heard. Open dialogs are counted by
 * searching the world for their presenters.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/ads/NoFillAdsDialogShow.h"
#include "game/screens/NoFillAdsDialogPresenter.h"
#include "game/stage/StageTestWorld.h"

namespace {

using Marrowby::UI::NoFillAdsDialogPresenter;

class NoFillAdsDialogShowTest : public StageTest::StageTestWorld {
  protected:
    NoFillAdsDialogShowTest() {
        LoadStage();
        shower = Spawn({{"name", "NoFill"},
                        {"components",
                         {{{"type", "Marrowby.Game.NoFillAdsDialogShow"},
                           {"_prefabDialog", {{"template", "templates/NoFillDialog"}}},
                           {"_dialogContainer", {{"ref", "NoFill"}}}}}}});
    }
    size_t Dialogs() { return world().FindObjectsByType<NoFillAdsDialogPresenter>().size(); }
    Engine::GameObject* shower = nullptr;
};

TEST_F(NoFillAdsDialogShowTest, EachReportMakesADialogThatItsOwnButtonCloses) {
    GameManager::Instance()->NoAdsAvailable();  // before the start: nobody listens yet
    EXPECT_EQ(Dialogs(), 0u);
    Step();
    GameManager::Instance()->NoAdsAvailable();
    GameManager::Instance()->NoAdsAvailable();
    EXPECT_EQ(Dialogs(), 2u);
    Step();
    auto dialogs = world().FindObjectsByType<NoFillAdsDialogPresenter>();
    auto* ok = dialogs[0]->gameObject().GetComponentInChildren<Engine::Button>();
    ok->Click();
    ok->Click();  // the same frame: one click sound, one dialog gone
    // A frame runs before the count, so that the closed dialog has left the world.
    Step();
    EXPECT_EQ(Dialogs(), 1u);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Click"});
}

TEST_F(NoFillAdsDialogShowTest, NoDialogAfterTheComponentIsGone) {
    // Gets the component listening first; otherwise zero dialogs at the end would prove nothing
    // about its removal.
    Step();
    world().Destroy(shower);
    Step();
    GameManager::Instance()->NoAdsAvailable();
    EXPECT_EQ(Dialogs(), 0u);
}

}  // namespace
