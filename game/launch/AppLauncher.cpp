/*
 * Starts the launch as soon as the component is created and loads `nextScene` in OnInitialized.
 * The steps between belong to LauncherBase; this class supplies the concrete parts, MaxAtt as the
 * IAtt and the list of privacy tracking tools.
 */
#include "game/launch/AppLauncher.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "game/launch/ApsPrivacyTrackingTool.h"
#include "game/launch/EngineAnalyticsPrivacyTrackingTool.h"
#include "game/launch/FacebookPrivacyTrackingTool.h"
#include "game/launch/GameAnalyticsPrivacyTrackingTool.h"
#include "game/launch/MaxAtt.h"
#include "game/launch/MaxPrivacyTrackingTool.h"
#include "game/launch/TenjinPrivacyTrackingTool.h"

ENGINE_REGISTER_COMPONENT(AppLauncher, "AppLauncher");

void AppLauncher::BindFields(Engine::FieldReader& r) {
    // The override hides the base's version, so without this call the base's own fields would not
    // be read.
    LauncherBase::BindFields(r);
    r("nextScene", nextScene);
}

void AppLauncher::Awake() { Initialize(); }

std::shared_ptr<Zu::ATT::IAtt> AppLauncher::GetAtt() { return std::make_shared<Zu::ATT::MaxAtt>(); }

std::vector<std::shared_ptr<Zu::Kesh::IPrivacyTrackingTool>>
AppLauncher::GetPrivacyTrackingTools() {
    using namespace Zu::Kesh;
    // Each call makes new tools, so state held in one is not shared with an earlier list.
    return {std::make_shared<FacebookPrivacyTrackingTool>(),
            std::make_shared<GameAnalyticsPrivacyTrackingTool>(),
            std::make_shared<TenjinPrivacyTrackingTool>(),
            std::make_shared<MaxPrivacyTrackingTool>(),
            std::make_shared<EngineAnalyticsPrivacyTrackingTool>(),
            std::make_shared<ApsPrivacyTrackingTool>()};
}

void AppLauncher::OnInitialized() { world().scenes().LoadScene(nextScene); }
