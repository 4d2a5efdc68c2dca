#pragma once
// The lens hint of the stage's heads-up display: visible while an item is selected; a press
// spends an owned lens, or (with none) shows a rewarded advertisement whose reward grants one use.
// A use puts a ring over the selected item's hidden partner until the selection ends. The badges
// show the owned count, or the advertisement mark when none is owned.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Marrowby::Game {
class CameraController;
class InterstitialAdScheduler;
class MagnifyLensPresentChecker;
class StageDataHolder;
}  // namespace Marrowby::Game

namespace Marrowby::UI {

class MagnifyLensButtonPresenter : public Engine::Component {
  public:
    // The partner the ring follows; none before the first use or once it ended.
    Engine::GameObject* trackedItem() const { return _curTargetItemTran.get(); }
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OnChangeCount();
    void OnClick();
    // Spends a lens, or gives a free use in the movie build, or asks for an advertisement.
    void Use();
    void UseReward();
    // The rewarded advertisement's answer for a use asked during selection `selection`.
    void OnReward(bool rewarded, int selection);
    // Points the ring at the partner of the selected item; `fromFree`: an owned lens paid.
    void FocusOnNextItem(bool fromFree);
    // Moves the ring over the partner every frame until it is gone or detached.
    Engine::Task<> TrackTargetItem();
    // Ends the ring.
    void StopTrackTargetItem();
    void SetActive(const Engine::Ref<Engine::GameObject>& object, bool on);

    Engine::Ref<Game::StageDataHolder> stageDataHolder;
    Engine::Ref<Engine::Button> _btn;
    Engine::Ref<Engine::GameObject> adIconObj;
    Engine::Ref<Engine::GameObject> lensCircleObj;
    Engine::Ref<Game::CameraController> camController;
    Engine::Ref<Game::InterstitialAdScheduler> interstitialAdScheduler;
    Engine::Ref<Engine::GameObject> countContainerObj;
    Engine::Ref<Engine::Label> countText;
    Engine::Ref<Game::MagnifyLensPresentChecker> _magnifyLensPresentChecker;
    Engine::Ref<Engine::GameObject> _lensCircleTran;
    Engine::Ref<Engine::GameObject> _curTargetItemTran;
    Engine::Ref<Engine::Camera> _cam;
    // Counts ended selections: a reward that arrives after its selection ended becomes a lens.
    int _selection = 0;
};

}  // namespace Marrowby::UI
