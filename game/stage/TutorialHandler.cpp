/*
 * Decides at the start of the stage whether the tap tutorial runs, and holds the game state around
 * it. CheckTapTutorial leaves when the saved flag is set, sets it when a sample is already on
 * record, and otherwise goes on to StartTapTutorial. While the state is Tutorial, PickUpHandler
 * ignores ordinary taps, as it acts only in Play.
 */
#include "game/stage/TutorialHandler.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/data/SaveDataUtil.h"
#include "game/data/StageProgressDataStore.h"
#include "game/flow/GameManager.h"
#include "game/stage/TargetItem.h"
#include "game/stage/TutorialPresenter.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::TutorialHandler, "Marrowby.Game.TutorialHandler");

namespace Marrowby::Game {

using State = GameManager::GameState;

void TutorialHandler::BindFields(Engine::FieldReader& r) {
    r("tutorialPresenter", tutorialPresenter);
    r("tapTutorialSampleItemTran1", tapTutorialSampleItemTran1);
    r("tapTutorialSampleItemTran2", tapTutorialSampleItemTran2);
    // A sample without a TargetItem fails the binding here, while an unset one passes and is
    // reported by StartTapTutorial if the tutorial is due.
    for (auto* sample : {&tapTutorialSampleItemTran1, &tapTutorialSampleItemTran2})
        if (*sample && !(*sample)->GetComponent<TargetItem>())
            r.Fail("the sample '" + (*sample)->Path() + "' carries no TargetItem");
}

void TutorialHandler::CheckTapTutorial() {
    if (SaveDataUtil::IsTapTutorialDone()) return;
    // A quit between the sample pair and the finish keeps the pair but not the flag: a rerun
    // would ask for items no longer in play.
    if (SamplePairFound()) {
        SaveDataUtil::SetIsTapTutorialDone(true);
        world().log().Info(
            "TutorialHandler: the sample pair was found in an earlier play; the "
            "tutorial counts as done");
        return;
    }
    StartTapTutorial();
}

bool TutorialHandler::SamplePairFound() {
    auto* record = world().FindFirstObjectByType<Data::StageProgressDataStore>();
    if (!record) return false;
    // One found sample is enough for true, since the tutorial needs both still in play; an unset
    // sample is skipped.
    for (const auto& sample : {tapTutorialSampleItemTran1, tapTutorialSampleItemTran2})
        if (TargetItem* item = sample ? sample->GetComponent<TargetItem>() : nullptr)
            if (record->IsFoundItem(item->Guid())) return true;
    return false;
}

void TutorialHandler::StartTapTutorial() {
    GameManager* gm = GameManager::Instance();
    // These checks come before the state change, so a failed start leaves the game state as it was
    // and the tutorial not recorded as done.
    if (!tutorialPresenter || !tapTutorialSampleItemTran1 || !tapTutorialSampleItemTran2 || !gm) {
        world().log().Error("TutorialHandler on '" + gameObject().Path() +
                            "': the presenter and both samples must be set; no tutorial");
        return;
    }
    gm->ChangeStateWithoutEvent(State::Tutorial);
    // The finish fires only once, so the subscription is in place before StartTutorial is called.
    tutorialPresenter->ObservableOnFinish().Subscribe(this, [](const Engine::Unit&) {
        // By now the tutorial's pair has set Play itself; a newer pair's Matched or the win
        // must not be overwritten.
        GameManager* manager = GameManager::Instance();
        if (manager && manager->State() == State::Tutorial)
            manager->ChangeStateWithoutEvent(State::Play);
    });
    tutorialPresenter->StartTutorial(&tapTutorialSampleItemTran1->transform(),
                                     &tapTutorialSampleItemTran2->transform());
}

}  // namespace Marrowby::Game
