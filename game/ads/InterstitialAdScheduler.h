#pragma once
// Paces interstitials during play. Once the interval has run out the next matched pair opens a
// notice whose continue shows one; reaching the miss limit shows one at once. Either show resets
// the timer and the miss counter; the timer stands still while its own interstitial is up.
#include <climits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/stage/GameProgressNotifyService.h"

namespace Marrowby::Data {
class GameSettings;
}
namespace Marrowby::UI {
class AdPopupUIPresenter;
}

namespace Marrowby::Game {

class PickUpHandler;

class InterstitialAdScheduler : public Engine::Component {
  public:
    InterstitialAdScheduler() { SetUpdates(Engine::Updates::Update); }
    // The timer starts again from 0; the miss count stays.
    void ResetTimer() { _curTime = 0.0; }
    // The interval has run out.
    bool NeedShow() const { return _curTime >= _curAdInterval; }

    // For tests and the run.
    double curTime() const { return _curTime; }
    int curErrorNumber() const { return _curErrorNumber; }
    bool isShowingAd() const { return _isShowingAd; }

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnItemMatched(const Service::GameProgressNotifyService::NotifyItemMatchedParam& p);
    void AddErrorNumber();
    void ShowAd();
    void ShowPopup(int foundCount, int totalCount);
    bool CanShow() const;
    void OnDidCloseInterstitial(bool flag);

    std::shared_ptr<Data::GameSettings> settings;
    Engine::Ref<PickUpHandler> pickUpHandler;
    Engine::TemplatePtr _PrefabAdPopupUIPresenter;
    Engine::Ref<Engine::GameObject> _popupContainer;
    // Summed in double so 0.1 s steps reach the interval on the frame they should.
    double _curTime = 0.0;
    int _curErrorNumber = 0;
    bool _isShowingAd = false;
    double _curAdInterval = 0.0;
    int _closeKey = 0;  // our entry in the ad manager's close list
    // The notice on screen: a second one would stack on it.
    Engine::Ref<UI::AdPopupUIPresenter> _popup;
};

}  // namespace Marrowby::Game
