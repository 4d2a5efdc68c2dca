#pragma once
// The movie build's stage list: marks both tutorials done when it opens, makes one button per
// listed stage (a press swaps the list for that stage), and resets the player's data on its
// delete button.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Resources.h"
#include "game/creative/StageData.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine
namespace Marrowby::Data {
class GameSettings;
}

namespace Marrowby::ForCreative {

class StageBtnForCreative;

class StageListForCreative : public Engine::Component {
  public:
    // Sets both tutorial flags.
    static void TutorialDone();
    // Deletes each listed stage's save file (failures ignored), every preference key, saves the
    // store, then sets both tutorial flags again. Nothing on screen changes.
    void DataReset();

    // The buttons made, in list order.
    const std::vector<Engine::Ref<StageBtnForCreative>>& buttons() const { return buttons_; }
    const std::vector<StageData>& stages() const { return stageDataList; }

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;

  private:
    void OnStageChosen(const StageData& stage);

    std::shared_ptr<Data::GameSettings> _settings;
    std::vector<StageData> stageDataList;
    Engine::Ref<Engine::GameObject> _container;
    Engine::TemplatePtr _PrefabBtn;
    Engine::Ref<Engine::Button> _deleteBtn;
    std::vector<Engine::Ref<StageBtnForCreative>> buttons_;
};

}  // namespace Marrowby::ForCreative
