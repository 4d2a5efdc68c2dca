/*
 * Walks the tutorial overlay through its status sequence by making the calls its driver would
 * make. Show, the ring's button, DidPickup and DidRotation each advance the status only from the
 * step that expects them, while ShowFocus and HideFocus affect the ring alone. Two effects run on
 * timers: the rotation hint after the first pickup and the finish after the second. The fixture
 * records each published status, beginning with the one current at subscription.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "game/screens/TutorialUIPresenter.h"
#include "support/TestWorld.h"

namespace {

using Status = Marrowby::UI::TutorialUIPresenter::kStatus;

// The real overlay template on its own, driven by hand in place of the tutorial presenter.
class TutorialUIPresenterTest : public TestSupport::TestWorld {
  protected:
    void SetUp() override {
        // The samples are bare objects, since the overlay is given nothing but their transforms as
        // targets.
        sample1 = Make("Sample1");
        sample2 = Make("Sample2");
        Engine::GameObject* root =
            Engine::Instantiate(world(), *world().resources().LoadTemplate("templates/TutorialUI"));
        ui = root->GetComponent<Marrowby::UI::TutorialUIPresenter>();
        ui->ObservableOnChangeStatus().Subscribe(ui,
                                                 [this](const Status& s) { seen.push_back(s); });
        ui->SetTarget(&sample1->transform(), &sample2->transform());
    }
    bool Shown(const char* path) { return ui->gameObject().FindChild(path)->activeSelf(); }
    // The press counts only while the ring is shown, because the button is a child of the ring and
    // is hidden with it.
    void Press() {
        ui->gameObject()
            .FindChild("FocusRing/FocusButton")
            ->GetComponent<Engine::Button>()
            ->Click();
    }

    Engine::GameObject* sample1 = nullptr;
    Engine::GameObject* sample2 = nullptr;
    Marrowby::UI::TutorialUIPresenter* ui = nullptr;
    std::vector<Status> seen;
};

TEST_F(TutorialUIPresenterTest, ASubscriberGetsNoneAtOnceAndTheHintStartsHidden) {
    EXPECT_EQ(seen, std::vector<Status>{Status::None});
    EXPECT_FALSE(Shown("RotationHint"));
    EXPECT_FALSE(Shown("FocusRing"));
    EXPECT_TRUE(Shown("TouchBlocker"));
}

TEST_F(TutorialUIPresenterTest, OutOfOrderEventsAreIgnoredInEveryStep) {
    ui->DidPickup();
    ui->DidRotation();
    EXPECT_EQ(ui->status(), Status::None);
    ui->Show();
    // The status has already left None, so the repeated call changes nothing.
    ui->Show();
    ui->DidPickup();
    ui->DidRotation();
    EXPECT_EQ(ui->status(), Status::Sample1);
    Press();  // no driver: stays in SelectedSample1
    EXPECT_EQ(ui->status(), Status::SelectedSample1);
    EXPECT_FALSE(Shown("FocusRing"));
    ui->DidRotation();
    EXPECT_EQ(ui->status(), Status::SelectedSample1);
    ui->DidPickup();
    // A repeat in the Rotation step is dropped; otherwise one pickup reported twice would skip the
    // rotation.
    ui->DidPickup();
    EXPECT_EQ(ui->status(), Status::Rotation);
    ui->ShowFocus();
    Press();  // the button is back with the ring, but Rotation takes no press
    EXPECT_EQ(ui->status(), Status::Rotation);
}

TEST_F(TutorialUIPresenterTest, AnEarlyRotationStillGetsTheDeferredRingAndHint) {
    ui->Show();
    Press();
    ui->DidPickup();
    Step(2);
    ui->DidRotation();
    // The rotation comes 0.2 s after the pickup, while the hint's timer is still running. Moving
    // on to Sample2 does not cancel that timer: the hint is hidden at 0.4 s and shown by 0.6 s.
    EXPECT_EQ(ui->status(), Status::Sample2);
    StepSeconds(0.2f);  // 0.4 s after the pickup
    EXPECT_FALSE(Shown("RotationHint"));
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown("RotationHint"));
    EXPECT_FALSE(Shown("FocusRing"));
}

TEST_F(TutorialUIPresenterTest, FinishComesHalfASecondAfterTheSecondPickup) {
    ui->Show();
    Press();
    ui->DidPickup();
    ui->DidRotation();
    ui->ShowFocus();  // the driver's follow; the button sits on the ring
    ui->HideFocus();
    Press();  // hidden with its ring: no press
    EXPECT_EQ(ui->status(), Status::Sample2);
    ui->ShowFocus();
    Press();
    // The ring stays up after this press, unlike the first sample's press, which hides it.
    EXPECT_TRUE(Shown("FocusRing"));
    EXPECT_EQ(ui->status(), Status::SelectedSample2);
    ui->DidPickup();
    StepSeconds(0.4f);
    EXPECT_EQ(ui->status(), Status::SelectedSample2);
    StepSeconds(0.1f);
    EXPECT_EQ(ui->status(), Status::Finish);
    // The full list also shows that no status is published twice, whatever calls were ignored on
    // the way.
    EXPECT_EQ(seen, (std::vector<Status>{Status::None, Status::Sample1, Status::SelectedSample1,
                                         Status::Rotation, Status::Sample2, Status::SelectedSample2,
                                         Status::Finish}));
}

TEST_F(TutorialUIPresenterTest, ADestroyedOverlayDropsItsPendingStep) {
    ui->Show();
    Press();
    ui->DidPickup();
    ui->DidRotation();
    ui->ShowFocus();
    Press();
    ui->DidPickup();
    // The finish timer is pending here, and ui must not be used from now on. The wait of 1 s is
    // twice the delay, so a surviving timer would have added Finish to the list, which belongs to
    // the fixture and outlives the overlay.
    world().Destroy(&ui->gameObject());
    const size_t before = seen.size();
    StepSeconds(1.0f);
    EXPECT_EQ(seen.size(), before);
}

}  // namespace
