/*
 * Checks when the offline dialog opens and closes, which callback it runs, and how the connection
 * watch counts its time. The fixture loads a scene holding the manager and the dialog, then
 * switches the platform's reachability and steps frames of a quarter second. Show() opens the
 * dialog with a callback, and a press on OK closes it only when online. The last test loads a
 * scene that lacks the dialog and expects an error instead.
 */
#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/flow/NetworkStateManager.h"
#include "game/screens/OfflineUIPresenter.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Marrowby::UI::OfflineUIPresenter;

class NetworkStateManagerTest : public TestSupport::TestWorld {
  protected:
    NetworkStateManagerTest() {
        // A quarter second is exact in binary floating point, so four frames add up to exactly 1.0
        // and the "more than a second" limit can be tested on both sides.
        dt = 0.25f;
        world().scenes().LoadScene("test_chain/Network");
        network = NetworkStateManager::Instance();
        for (Engine::GameObject* root : world().FindAllRoots())  // the dialog is inactive by now
            if (root->name() == "OfflineDialog") dialog = root->GetComponent<OfflineUIPresenter>();
    }
    bool DialogUp() const { return dialog->gameObject().activeSelf(); }
    void SetOnline(bool online) {
        world().platform().reachability = online ? Engine::NetworkReachability::ViaCarrier
                                                 : Engine::NetworkReachability::NotReachable;
    }
    // A press on OK, a frame after the dialog came up (it binds its button when it starts).
    void Press() {
        Step();
        dialog->button()->Click();
    }

    NetworkStateManager* network = nullptr;
    OfflineUIPresenter* dialog = nullptr;
    int runs = 0;
};

TEST_F(NetworkStateManagerTest, CreationHidesTheDialog) {
    EXPECT_FALSE(DialogUp());
    EXPECT_FALSE(network->isShown());
    EXPECT_FALSE(network->isMonitoring());
}

TEST_F(NetworkStateManagerTest, OnlyAnOnlinePressClosesTheDialogAndRunsTheFirstCallbackOnce) {
    network->Show([this] { ++runs; });
    // Were this callback kept or run, runs would reach 100 or more.
    network->Show([this] { runs += 100; });  // dropped: the dialog is already up
    EXPECT_TRUE(DialogUp());

    SetOnline(false);
    // An offline press leaves the dialog up and keeps the callback waiting for a later press.
    Press();
    Press();
    EXPECT_TRUE(DialogUp());
    EXPECT_EQ(runs, 0);

    SetOnline(true);
    Press();
    EXPECT_FALSE(DialogUp());
    EXPECT_EQ(runs, 1);
    // The button is clicked again while the dialog is hidden, and the callback must not run twice.
    Press();
    EXPECT_EQ(runs, 1);
}

TEST_F(NetworkStateManagerTest, ACallbackMayShowTheDialogAgain) {
    // The dialog has to count as closed before the callback runs, or the inner Show would be
    // dropped as a repeat. The two presses add 1 and 10.
    network->Show([this] {
        ++runs;
        network->Show([this] { runs += 10; });
    });
    Press();
    EXPECT_TRUE(DialogUp());
    Press();
    EXPECT_EQ(runs, 11);
    EXPECT_FALSE(DialogUp());
}

TEST_F(NetworkStateManagerTest, WatchShowsTheDialogOnceMoreThanASecondHasPassedOffline) {
    SetOnline(false);
    Step(8);
    EXPECT_FALSE(DialogUp()) << "the watch is off until started";
    network->StartMonitoring();
    Step(4);  // 1.0 s: not more than a second yet
    EXPECT_FALSE(DialogUp());
    Step(1);
    EXPECT_TRUE(DialogUp());

    SetOnline(true);
    Press();  // the watch's own dialog runs nothing further
    EXPECT_FALSE(DialogUp());
}

TEST_F(NetworkStateManagerTest, WatchPausesWhileTheDialogIsUpAndResumesItsCount) {
    network->StartMonitoring();
    // Time is counted while online too, and being online at this point does not reset it.
    Step(3);  // 0.75 s counted, online
    network->Show([this] { ++runs; });
    SetOnline(false);
    Step(20);  // paused while shown
    SetOnline(true);
    // Press() steps a frame of its own, but the dialog is still up then, so nothing is added to
    // the 0.75 s.
    Press();
    EXPECT_EQ(runs, 1);
    SetOnline(false);
    Step(1);  // 1.0 s
    EXPECT_FALSE(DialogUp());
    Step(1);  // 1.25 s
    EXPECT_TRUE(DialogUp());
}

// A separate fixture, so that the scene with a complete dialog is not loaded first.
struct NetworkWatchContent : TestSupport::TestWorld {};

TEST_F(NetworkWatchContent, AWatchWithoutItsDialogIsAContentError) {
    TestSupport::TempFolder folder;
    folder.Write("scenes/NoDialog.json", R"({"objects": [{"name": "Network", "components": [
                     {"type": "NetworkStateManager"}]}]})");
    // Replaces the world with one that reads its resources from the temporary folder, so the scene
    // file has to be written before this.
    Remake({.resourceDir = folder.path()});
    EXPECT_EQ(world().scenes().LoadScene("NoDialog"), nullptr);
    EXPECT_EQ(Logged("Scene load failed: scenes/NoDialog.json: object 'Network': field "
                     "'_presenter': the offline dialog must be set"),
              1u);
}

}  // namespace
