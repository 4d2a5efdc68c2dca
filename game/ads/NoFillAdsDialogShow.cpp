/*
 * Subscribes to the game manager's report in Start and answers each one by spawning the bound
 * dialog prefab in the bound container.
 */
#include "game/ads/NoFillAdsDialogShow.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/flow/GameManager.h"
#include "game/screens/NoFillAdsDialogPresenter.h"
#include "game/screens/SpawnPopup.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::NoFillAdsDialogShow, "Marrowby.Game.NoFillAdsDialogShow");

namespace Marrowby::Game {

void NoFillAdsDialogShow::BindFields(Engine::FieldReader& r) {
    r("_prefabDialog", _prefabDialog);
    r("_dialogContainer", _dialogContainer);
}

void NoFillAdsDialogShow::Start() {
    // The only attempt to subscribe: without a game manager at this moment, no report is heard
    // later.
    if (GameManager* gm = GameManager::Instance())
        gm->OnNoAdsAvailable().Subscribe(this, [this](const Engine::Unit&) { OnNoAdsAvailable(); });
}

void NoFillAdsDialogShow::OnNoAdsAvailable() {
    // The spawned dialog needs no further setup from here, so the result is dropped.
    UI::SpawnPopup<UI::NoFillAdsDialogPresenter>(world(), _prefabDialog, _dialogContainer.get(),
                                                 "NoFillAdsDialogShow");
}

}  // namespace Marrowby::Game
