#pragma once
// Offers a free lens after a long stretch of play without a tap, while the player holds none and
// has presents left. Idle time is game time; any found item, a lens-count change to none held and
// the scene start begin a new stretch; the win stops it for the rest of the scene.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Resources.h"

namespace Marrowby::Data {
class GameSettings;
}

namespace Marrowby::Game {

class MagnifyLensPresentChecker : public Engine::Component {
  public:
    MagnifyLensPresentChecker() { SetUpdates(Engine::Updates::Update); }
    enum class kStatus : int32_t { None = 0, Measurement = 1, ShowPopup = 2 };

    // One event per present taken; the lens button adds the lens.
    Engine::Observable<Engine::Unit> ObservableOnClickGet() const {
        return _onClickGetSubject.AsObservable();
    }
    kStatus status() const { return _status; }
    double elapsedTime() const { return _elapsedTime; }

    // Win: stop measuring for the rest of the scene.
    void OnWin();
    // A found item: the stretch starts again.
    void OnItemFound();

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    // Presents taken is below "present_glass_count".
    bool RestCount() const;
    void ChangeStatus();
    void ShowPopup();
    void OnGet();

    Engine::TemplatePtr _PrefabPopup;
    Engine::Ref<Engine::GameObject> _popupContainer;
    std::shared_ptr<Data::GameSettings> settings;
    // Summed in double: float sums of 1/60 s drift by a frame within the idle limit.
    double _elapsedTime = 0.0;
    double _TimeLimit = 0.0;
    Engine::Subject<Engine::Unit> _onClickGetSubject;
    kStatus _status = kStatus::None;
};

}  // namespace Marrowby::Game
