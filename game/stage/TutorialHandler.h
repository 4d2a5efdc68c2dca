#pragma once
// Runs the tap tutorial on the stage's two sample items when it has not been done yet (and the
// samples are still to be found): the game is in Tutorial for its length and goes back to Play
// at its finish, unless a pair or the win has taken the state meanwhile.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Marrowby::Game {

class TutorialPresenter;

class TutorialHandler : public Engine::Component {
  public:
    // Starts the tutorial unless it is recorded as done; when the stage's record already holds a
    // sample as found, records it as done instead.
    void CheckTapTutorial();
    // Puts the game in Tutorial and starts the presenter on the two samples.
    void StartTapTutorial();

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Start() override { CheckTapTutorial(); }

  private:
    bool SamplePairFound();

    Engine::Ref<TutorialPresenter> tutorialPresenter;
    Engine::Ref<Engine::GameObject> tapTutorialSampleItemTran1;
    Engine::Ref<Engine::GameObject> tapTutorialSampleItemTran2;
};

}  // namespace Marrowby::Game
