// The start-up chain of the main scene: remote configs, analytics, the tuning download, then the
// first stage (or the movie-build stage list). The two network steps retry through the offline
// dialog, at the player's pace, without limit.
#include "engine/core/World.h"
#include "game/ads/AdManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/FirebaseManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/RemoteConfigService.h"
#include "game/config/RequestConfigDataManager.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveDataUtil.h"
#include "game/flow/GameManager.h"
#include "game/flow/NetworkStateManager.h"
#include "game/flow/StageManager.h"
#include "game/foundation/BuildStatusService.h"
#include "game/screens/LoadingUIPresenter.h"

using App::Core::Manager::ConfigManager;
using App::Core::Manager::RequestConfigDataManager;
using Marrowby::Service::RemoteConfigService;
using VantorLib::AnalyticsManager;

// Subscribes before the fetch is started, so a load that finishes at once still reaches the
// handler. The handler is what carries the chain on to DidFetchRemoteSettings. It holds a Ref and
// tests it, because the load may finish after this component is gone.
void GameManager::Start() {
    Engine::Ref<GameManager> self(this);
    if (RemoteConfigService* remote = RemoteConfigService::Instance())
        remote->DelegateDidLoad += [self] {
            if (self) self->DidFetchRemoteSettings().RunOn(*self);
        };
    FetchRemoteSettings();
}

void GameManager::FetchRemoteSettings() {
    // Reachability is tested before the service is touched. When offline, this same method is
    // handed to the dialog as its action, so a close with the network back runs the test again
    // from the top, and Setup is called only on a pass that finds the network reachable.
    if (world().platform().reachability == Engine::NetworkReachability::NotReachable) {
        Engine::Ref<GameManager> self(this);
        if (NetworkStateManager* network = NetworkStateManager::Instance())
            network->Show([self] {
                if (self) self->FetchRemoteSettings();
            });
        return;
    }
    if (RemoteConfigService* remote = RemoteConfigService::Instance()) remote->Setup();
}

Engine::Task<> GameManager::DidFetchRemoteSettings() {
    Engine::Ref<GameManager> self(this);
    if (VantorLib::FirebaseManager* firebase = VantorLib::FirebaseManager::Instance())
        co_await firebase->SetupAsync();
    // The component may have been destroyed while Firebase was being set up, so no member is
    // touched before this test.
    if (!self) co_return;
    SetupAnalytics();
    RequestConfigData();
}

void GameManager::SetupAnalytics() {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (analytics) analytics->Setup();
    // A stored version means an earlier start already recorded one, so the first version seen is
    // kept through updates. With "1.0" stored and the app now at "1.2", the method leaves here and
    // sends nothing.
    if (!SaveDataUtil::DownloadVersion().empty()) return;
    const std::string version = world().platform().appVersion;
    SaveDataUtil::SetDownloadVersion(version);
    if (analytics) analytics->SendDlVersion(version);
}

void GameManager::RequestConfigData() {
    RemoteConfigService* remote = RemoteConfigService::Instance();
    // Read afresh on each attempt, so a retry from the dialog uses the name the service gives at
    // that time.
    const std::string name =
        remote ? remote->GetConfigName() : RemoteConfigService::kDefaultConfigName;
    Engine::Ref<GameManager> self(this);
    RequestConfigDataManager::Request(
        name,
        [self](const DateTime&) {
            if (self) self->DidLoadRequestConfigData();
        },
        [self] {
            // The failure path. It passes the whole request to the dialog as its action, while
            // success goes straight on to DidLoadRequestConfigData.
            if (!self) return;
            if (NetworkStateManager* network = NetworkStateManager::Instance())
                network->Show([self] {
                    if (self) self->RequestConfigData();
                });
        });
}

void GameManager::DidLoadRequestConfigData() {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    ConfigManager* config = ConfigManager::Instance();
    // Connected before SetupAds runs further down, so the impression handler is in place when the
    // ads start.
    if (analytics)
        if (Marrowby::Manager::AdManager* ads = Marrowby::Manager::AdManager::Instance())
            analytics->SetAdImpressionEvent(*ads);
    if (analytics && config) {
        analytics->AddCustomDimension(config->GetTestName(),
                                      AnalyticsManager::kCustomDimensionType::ABTestName);
        analytics->SendTestName(config->GetTestName());
    }
    Settings().PopulateGaRemoteConfigData();
    // After the pacing values are in the settings.
    if (Marrowby::Manager::AdManager* ads = Marrowby::Manager::AdManager::Instance())
        ads->SetupAds();
    if (Marrowby::UI::LoadingUIPresenter* loading = loadingPresenter.get()) loading->Hide();
    // The movie build ends here: it loads no play stage and never starts the network watch.
    if (VantorLib::Service::BuildStatusService::IsForMovieBuild()) {
        SetState(GameState::StageList);
        return;
    }
    // Comes before LoadPlayStage, which reads the current stage index from its settings at the
    // moment of the call.
    SetRecommendedStageData();
    ChangeStateWithoutEvent(GameState::Play);
    if (StageManager* stages = StageManager::Instance()) stages->LoadPlayStage();
    // Started last because the watch opens the dialog with an empty action, and Show drops a
    // second request while the dialog is up. A watch running earlier could swallow the retry of a
    // start-up step.
    if (NetworkStateManager* network = NetworkStateManager::Instance()) network->StartMonitoring();
}
