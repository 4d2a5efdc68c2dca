#pragma once
// One button of the movie build's stage list: shows a stage's name and publishes that stage when
// clicked.
#include "engine/core/Component.h"
#include "engine/reactive/Subject.h"
#include "game/creative/StageData.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace Marrowby::ForCreative {

class StageBtnForCreative : public Engine::Component {
  public:
    // Binds the button to `stageData`: its name on the label, the stage published on click.
    void Setup(const StageData& stageData);
    // The stage of each click.
    Engine::Observable<StageData> ObservableOnClick() const {
        return _onClickSubject.AsObservable();
    }
    const StageData& stageData() const { return _stageData; }
    Engine::Button* button() const { return _button.get(); }

    void BindFields(Engine::FieldReader& r) override;

  private:
    Engine::Ref<Engine::Label> _text;
    Engine::Ref<Engine::Button> _button;
    Engine::Subject<StageData> _onClickSubject;
    StageData _stageData;
    bool bound_ = false;
};

}  // namespace Marrowby::ForCreative
