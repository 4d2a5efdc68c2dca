#pragma once
// The game's launcher on the launch scene: the six consent adapters, the ad-mediation SDK's
// tracking prompt, and the main scene (`nextScene`, single mode) once the launch is done.
#include <string>

#include "game/launch/LauncherBase.h"

class AppLauncher : public Zu::ZuL::LauncherBase {
  public:
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    std::shared_ptr<Zu::ATT::IAtt> GetAtt() override;
    std::vector<std::shared_ptr<Zu::Kesh::IPrivacyTrackingTool>> GetPrivacyTrackingTools() override;
    void OnInitialized() override;

  private:
    std::string nextScene;
};
