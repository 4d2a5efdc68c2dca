#pragma once
// The launch scene's component base: builds the consent flow with the subclass's adapters and
// tracking prompt and runs the launch, then calls OnInitialized (at most once).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Resources.h"
#include "game/launch/IAtt.h"
#include "game/launch/IPrivacyTrackingTool.h"
#include "game/launch/PrivacyTrackingDeveloperInfo.h"

namespace Zu::ZuL {

class LauncherBase : public Engine::Component {
  public:
    void BindFields(Engine::FieldReader& r) override;

  protected:
    // Builds the flow and the launcher and starts the launch.
    void Initialize();
    virtual std::shared_ptr<ATT::IAtt> GetAtt();
    virtual std::vector<std::shared_ptr<Kesh::IPrivacyTrackingTool>> GetPrivacyTrackingTools();
    virtual void OnInitialized() {}

  private:
    // Answers "not authorised" at once.
    class DummyAtt : public ATT::IAtt {
      public:
        Engine::Task<bool> ShowAtt() override;
    };

    std::shared_ptr<Kesh::PrivacyTrackingDeveloperInfo> _developerInfo;
    Engine::TemplatePtr _consentDialogPrefab;
    bool initialized_ = false;
};

}  // namespace Zu::ZuL
