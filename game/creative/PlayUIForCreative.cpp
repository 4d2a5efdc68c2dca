/*
 * Connects the back button to the swap that brings back the stage list, and exists only in the
 * movie build. Awake settles whether the object stays, Start attaches the listener, and OnBack
 * decides at each press whether leaving is possible now.
 */
#include "game/creative/PlayUIForCreative.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "game/creative/CreativeSceneSwap.h"
#include "game/flow/GameManager.h"
#include "game/foundation/BuildStatusService.h"

ENGINE_REGISTER_COMPONENT(Marrowby::ForCreative::PlayUIForCreative,
                          "Marrowby.ForCreative.PlayUIForCreative");

namespace Marrowby::ForCreative {

void PlayUIForCreative::BindFields(Engine::FieldReader& r) { r("_btnBack", _btnBack); }

void PlayUIForCreative::Awake() {
    if (!VantorLib::Service::BuildStatusService::IsForMovieBuild()) world().Destroy(&gameObject());
}

void PlayUIForCreative::Start() {
    if (Engine::Button* back = _btnBack.get())
        back->onClick().Subscribe(this, [this](const Engine::Unit&) { OnBack(); });
}

void PlayUIForCreative::OnBack() {
    // A pair being completed is recorded by this stage 0.2 s from now: leaving first would lose it.
    GameManager* gm = GameManager::Instance();
    // The press is dropped, not queued, so the player has to press again once the state has moved
    // on. Without a game manager there is no state to wait for and the swap goes ahead.
    if (gm && gm->State() == GameManager::GameState::Matched) {
        world().log().Info("PlayUIForCreative: back ignored while a pair completes");
        return;
    }
    // The result is ignored: a press during a running swap is refused and logged there.
    CreativeSceneSwap::ToList(world());
}

}  // namespace Marrowby::ForCreative
