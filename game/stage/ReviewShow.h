#pragma once
// Asks the store's review flow at the win of a stage whose number the tuning values pick: the
// first review stage "f_review_st", then every "review_iv" stages after it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace Marrowby::Data {
class GameSettings;
}

namespace Marrowby::Game {

class ReviewShow : public Engine::Component {
  public:
    // Whether the win of stage number `stageNo` (from 1) asks for a review, given the first review
    // stage and the frequency: at the first stage, then at every multiple of the frequency after
    // it; never before the first, nor after it when the frequency is 0.
    static bool ShouldRequestReview(int stageNo, int firstReviewStage, int reviewFrequency);

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Start() override;

  private:
    void OnWin();
    // Requests the flow and, without an error, launches it; ends with this component.
    Engine::Task<> ShowAndroidReviewCoroutine();

    std::shared_ptr<Data::GameSettings> settings;
    // The stage's number, kept at the start: by the win the stage index names the next stage.
    int _stageNo = 0;
};

}  // namespace Marrowby::Game
