/*
 * Loads the offline dialog's scene and checks that a press only publishes a close event, while
 * hiding the dialog is left to whoever calls Hide.
 */
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/flow/SoundManager.h"
#include "game/screens/OfflineUIPresenter.h"
#include "support/TestWorld.h"

namespace {

using Marrowby::UI::OfflineUIPresenter;

class OfflineUIPresenterTest : public TestSupport::TestWorld {
  protected:
    OfflineUIPresenterTest() {
        world().scenes().LoadScene("test_chain/OfflineDialog");
        // The dialog has to be a root object of the loaded scene; the pointer stays null when no
        // root has that name.
        for (Engine::GameObject* root : world().FindAllRoots())
            if (root->name() == "OfflineDialog") dialog = root->GetComponent<OfflineUIPresenter>();
    }
    OfflineUIPresenter* dialog = nullptr;
};

TEST_F(OfflineUIPresenterTest, EveryPressPublishesAndTheDialogNeverHidesItself) {
    int closes = 0;
    auto sub = dialog->ObservableOnClose().Subscribe([&](const Engine::Unit&) { ++closes; });
    dialog->Show();
    Step();
    dialog->button()->Click();
    // A second press in the same frame publishes again, so subscribers must tolerate repeats.
    dialog->button()->Click();
    EXPECT_EQ(closes, 2);
    // The sound assets belong to the build; where the click is there, each press plays it.
    if (SoundManager::Instance()->LoadAudioClip(SoundManager::AudioType::Click)) {
        EXPECT_EQ(Engine::Audio::Of(world()).PlayedOneShots().size(), 2u);
    }
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    dialog->Hide();
    EXPECT_FALSE(dialog->gameObject().activeSelf());
}

}  // namespace
