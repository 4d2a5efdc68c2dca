// The advertisement manager's single instance, set-up, format creation and loading.
#include "game/ads/AdManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/data/AppConfigReader.h"
#include "game/data/GameSettings.h"
#include "game/foundation/BehaviourExtension.h"
#include "game/foundation/Singleton.h"
#include "game/launch/ApsAdRequestFactory.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"
#include "sdk/common/Services.h"
#include "sdk/header_bidding/BidResult.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Manager::AdManager, "Marrowby.Manager.AdManager");

namespace Marrowby::Manager {

using Data::AppConfigReader;
using Sdk::AdEvent;
using Sdk::AdFormat;

namespace {

// These sizes go out with the bid requests; the mediation view itself is created from its format,
// unit and position, with no size given.
constexpr int kBannerWidth = 320, kBannerHeight = 50;
constexpr int kRectangleWidth = 300, kRectangleHeight = 250;

// The single instance is kept per world and per class. The slot holds it under a more general
// type, which is why its readers cast back to AdManager.
SingletonState& Slot(Engine::World& world) { return SingletonStateOf(world, typeid(AdManager)); }

}  // namespace

AdManager::AdManager() : _isNoAds(false) {}

// Looks in the slot, then among the loaded objects, then makes an object of its own. The result is
// null when no world is current, and also when no manager is found while the world is quitting, so
// callers have to allow for null.
AdManager* AdManager::Instance() {
    Engine::World* world = Engine::World::Current();
    if (!world) return nullptr;
    SingletonState& slot = Slot(*world);
    auto* instance = static_cast<AdManager*>(slot.instance.get());
    if (!instance) {
        instance = world->FindFirstObjectByType<AdManager>();
        slot.instance = instance;
    }
    // Creating an object during shutdown would bring the manager back after its own destruction,
    // so a late caller gets null. The slot is not written in this branch, since the new
    // component's Awake does that.
    if (!instance && !world->quitting()) {
        Engine::GameObject* go = world->CreateObject(kObjectName);
        instance = go->AddComponent<AdManager>();
        world->DontDestroyOnLoad(go);
    }
    return instance;
}

// Reads the slot alone and searches nothing: a manager that has neither run Awake nor been found
// by Instance counts as absent.
AdManager* AdManager::Existing() {
    Engine::World* world = Engine::World::Current();
    return world ? static_cast<AdManager*>(Slot(*world).instance.get()) : nullptr;
}

void AdManager::BindFields(Engine::FieldReader& r) { r("settings", settings); }

void AdManager::Awake() {
    SingletonState& slot = Slot(world());
    // The slot may already name this very component, when Instance found it before its Awake ran,
    // so a filled slot alone does not prove a duplicate.
    if (slot.instance && slot.instance.get() != this) {
        // A second manager would register every SDK handler twice; it goes, the first stays.
        _duplicate = true;
        world().log().Error("AdManager: a second instance on '" + gameObject().name() +
                            "' removes itself");
        // Only the component is destroyed, not the object it sits on. Returning here keeps the
        // duplicate from taking the slot or having its object kept across scene loads.
        world().Destroy(this);
        return;
    }
    slot.instance = this;
    world().DontDestroyOnLoad(&gameObject());
}

// Until an interstitial has been shown, the last show time is the manager's own start, so the
// first wait is counted from here and not from zero.
void AdManager::Start() { _mLastShowInterstitialTime = world().realtimeSinceStartup(); }

void AdManager::OnDestroy() {
    // A duplicate never held the slot, so its end must leave the first manager registered.
    if (_duplicate) return;
    SingletonState& slot = Slot(world());
    if (slot.instance.get() == this || !slot.instance) slot.instance = nullptr;
}

Sdk::AdMediation* AdManager::Sdk() {
    Sdk::Services* services = Sdk::Services::Current();
    return services ? &services->adMediation() : nullptr;
}

// The flag goes up before the SDK is looked at, so a second call while initialisation is still
// pending adds no second subscription.
void AdManager::SetupAds() {
    if (_isAdsSetup) return;
    _isAdsSetup = true;
    Sdk::AdMediation* sdk = Sdk();
    // Only an SDK that exists but is not ready is waited for. With none at all, RunSetup goes
    // ahead and the creation steps, finding no SDK, make nothing.
    if (sdk && !sdk->IsInitialized()) {
        Engine::Ref<AdManager> self(this);
        _sdkInitialized = sdk->SubscribeSdkInitialized([self] {
            if (self) self->RunSetup();
        });
        return;
    }
    RunSetup();
}

void AdManager::RunSetup() {
    // The SDK may report its initialisation more than once.
    if (std::exchange(_setupRan, true)) return;
    _sdkInitialized.Dispose();
    // Header bidding is initialised first because the format steps below may send their bid
    // requests at once.
    if (CanUseAps()) SetupAsp();
    SetupBanner();
    SetupInterstitial();
    SetUpMRec();
    SetupRewarded();
    SetupAdRevenueEvent();
}

// Asked once for the bidding set-up and again by each format, so with an empty app id no bid is
// sent and the formats are created directly.
bool AdManager::CanUseAps() const {
    return !Zu::Kesh::PrivacyTrackingConsentPrefs::ConsentDialogShown() &&
           !AppConfigReader::Instance()->AmazonAppId().empty();
}

void AdManager::SetupAsp() {
    Sdk::Services* services = Sdk::Services::Current();
    if (!services) return;
    services->headerBidding().Initialize(AppConfigReader::Instance()->AmazonAppId());
    services->headerBidding().SetMediationNetworkInfo(Sdk::MediationNetwork::AdMediation);
}

void AdManager::SetupBanner() {
    const std::string slot = AppConfigReader::Instance()->AmazonBannerSlotId();
    if (!CanUseAps() || slot.empty()) {
        // An empty key means there is no bid: creation then skips the extra parameter and the null
        // value goes unused.
        CreateMaxBannerAd("", nullptr);
        return;
    }
    if (_apsBannerAdRequest) _apsBannerAdRequest->DestroyFetchManager();
    _apsBannerAdRequest =
        Zu::Kesh::ApsAdRequestFactory::CreateBannerAdRequest(slot, kBannerWidth, kBannerHeight);
    RequestBid(AdFormat::Banner, _apsBannerAdRequest);
}

// The two full-screen formats never replace a bid request they already hold and go on without a
// bid instead, while the banner and the rectangle shut the old request down and make a new one.
void AdManager::SetupInterstitial() {
    const std::string slot = AppConfigReader::Instance()->AmazonInterstitialSlotId();
    if (!CanUseAps() || _apsInterstitialAdRequest || slot.empty()) {
        CreateMaxInterstitial("", nullptr);
        return;
    }
    _apsInterstitialAdRequest = Zu::Kesh::ApsAdRequestFactory::CreateInterstitialAdRequest(slot);
    RequestBid(AdFormat::Interstitial, _apsInterstitialAdRequest);
}

void AdManager::SetUpMRec() {
    const std::string slot = AppConfigReader::Instance()->AmazonRectangleSlotId();
    if (!CanUseAps() || slot.empty()) {
        CreateMaxRectangleAd("", nullptr);
        return;
    }
    if (_apsRectangleAdRequest) _apsRectangleAdRequest->DestroyFetchManager();
    _apsRectangleAdRequest = Zu::Kesh::ApsAdRequestFactory::CreateRectangleAdRequest(
        slot, kRectangleWidth, kRectangleHeight);
    RequestBid(AdFormat::MRec, _apsRectangleAdRequest);
}

void AdManager::SetupRewarded() {
    const std::string slot = AppConfigReader::Instance()->AmazonRewardedSlotId();
    if (!CanUseAps() || _apsRewardedVideoAdRequest || slot.empty()) {
        CreateMaxRewarded("", nullptr);
        return;
    }
    _apsRewardedVideoAdRequest = Zu::Kesh::ApsAdRequestFactory::CreateRewardedAdRequest(slot);
    RequestBid(AdFormat::Rewarded, _apsRewardedVideoAdRequest);
}

// Three paths race to create the format: the bid, its failure and the timeout; the first to
// succeed wins. A bid arriving after 2 seconds creates it and the timer at 5 finds it made; one
// arriving after 7 finds the format the timer made and is dropped.
void AdManager::RequestBid(AdFormat format, const std::shared_ptr<Sdk::BidRequest>& request) {
    if (!request) {
        Create(format, "", nullptr);
        return;
    }
    Engine::Ref<AdManager> self(this);
    request->AddSuccessHandler([self, format](const Sdk::BidResponse& response) {
        if (self) self->Create(format, "amazon_ad_response", response.platformObject);
    });
    // A failed bid still creates the format. The error object is handed to the mediation SDK under
    // a key of its own, so only the bid is lost and not the advertisement.
    request->AddFailureHandler([self, format](const Sdk::BidError& error) {
        if (self) self->Create(format, "amazon_ad_error", error.platformObject);
    });
    // Sent only after both handlers are in place, so that even an immediate answer is heard.
    request->LoadAd();
    // Without an answer the format would never exist.
    BehaviourExtension::ExecuteAfterSeconds(this, static_cast<float>(kBidTimeoutSeconds),
                                            [this, format] { Create(format, "", nullptr); });
}

void AdManager::Create(AdFormat format, const std::string& paramKey,
                       const nlohmann::ordered_json& paramValue) {
    // The flag is only read here; the creation functions set it, because the set-up steps also
    // call them directly. It lies in a four-entry array indexed by the enum's value, so a new
    // format needs an entry there as well as a case below.
    if (_created[Index(format)]) return;
    switch (format) {
        case AdFormat::Banner:
            CreateMaxBannerAd(paramKey, paramValue);
            break;
        case AdFormat::MRec:
            CreateMaxRectangleAd(paramKey, paramValue);
            break;
        case AdFormat::Interstitial:
            CreateMaxInterstitial(paramKey, paramValue);
            break;
        case AdFormat::Rewarded:
            CreateMaxRewarded(paramKey, paramValue);
            break;
    }
}

void AdManager::CreateMaxBannerAd(const std::string& paramKey,
                                  const nlohmann::ordered_json& paramValue) {
    const std::string id = AppConfigReader::Instance()->AppLovinBannerAdUnitId();
    const AdViewEvents events{&AdManager::BannerAdLoadedEvent, &AdManager::BannerAdLoadFailedEvent,
                              &AdManager::BannerAdClickedEvent,
                              &AdManager::BannerAdScreenDismissedEvent,
                              &AdManager::BannerAdScreenPresentedEvent};
    if (!CreateAdView(AdFormat::Banner, id, events, paramKey, paramValue)) return;
    // CreateAdView returns true only when it had an SDK, which is why the pointer is used below
    // without a test.
    Sdk::AdMediation* sdk = Sdk();
    auto config = AppConfigReader::Instance()->Config();
    // Without a loaded configuration the background is opaque white.
    sdk->SetBannerBackgroundColor(id,
                                  config ? config->AppLovinBannerBackgroundColor : glm::vec4(1.0f));
    ShowBanner();
}

void AdManager::CreateMaxRectangleAd(const std::string& paramKey,
                                     const nlohmann::ordered_json& paramValue) {
    const std::string id = AppConfigReader::Instance()->AppLovinMRECUnitId();
    const AdViewEvents events{
        &AdManager::RectangleAdLoadedEvent, &AdManager::RectangleAdLoadFailedEvent,
        &AdManager::RectangleAdClickedEvent, &AdManager::RectangleAdScreenDismissedEvent,
        &AdManager::RectangleAdScreenPresentedEvent};
    if (!CreateAdView(AdFormat::MRec, id, events, paramKey, paramValue)) return;
    // The rectangle is created at the same bottom-centre position as the banner, so it starts
    // hidden and waits for ShowMRec.
    HideMRec();
}

bool AdManager::CreateAdView(AdFormat format, const std::string& id, const AdViewEvents& events,
                             const std::string& paramKey,
                             const nlohmann::ordered_json& paramValue) {
    Sdk::AdMediation* sdk = Sdk();
    // The exchange must stay last in this condition. An empty id or a missing SDK then leaves the
    // flag down, and a later attempt, such as the bid timeout, can still create the view.
    if (id.empty() || !sdk || std::exchange(_created[Index(format)], true)) return false;
    // The handlers are added before the view is created, so that its first load event is not
    // missed.
    On(format, AdEvent::Loaded, events.loaded);
    OnLoadFailed(format, events.loadFailed);
    On(format, AdEvent::Clicked, events.clicked);
    On(format, AdEvent::Collapsed, events.dismissed);
    On(format, AdEvent::Expanded, events.presented);
    // The bid has to be attached before the view exists, or its first request could go out without
    // it.
    if (!paramKey.empty()) sdk->SetLocalExtraParameter(format, id, paramKey, paramValue);
    sdk->CreateAdView(format, id, Sdk::AdViewPosition::BottomCenter);
    return true;
}

void AdManager::CreateMaxInterstitial(const std::string& paramKey,
                                      const nlohmann::ordered_json& paramValue) {
    const std::string id = AppConfigReader::Instance()->AppLovinInterstitialAdUnitId();
    Sdk::AdMediation* sdk = Sdk();
    // As in CreateAdView, the flag is raised only once the id and the SDK have passed, so an
    // attempt that fails on either can be repeated.
    if (id.empty() || !sdk || std::exchange(_created[Index(AdFormat::Interstitial)], true)) return;
    On(AdFormat::Interstitial, AdEvent::Loaded, &AdManager::InterstitialAdReadyEvent);
    OnLoadFailed(AdFormat::Interstitial, &AdManager::InterstitialAdLoadFailedEvent);
    On(AdFormat::Interstitial, AdEvent::Displayed, &AdManager::InterstitialAdShowSucceededEvent);
    OnDisplayFailed(AdFormat::Interstitial, &AdManager::InterstitialAdShowFailedEvent);
    On(AdFormat::Interstitial, AdEvent::Hidden, &AdManager::InterstitialAdClosedEvent);
    On(AdFormat::Interstitial, AdEvent::Clicked, &AdManager::InterstitialAdClickedEvent);
    if (!paramKey.empty())
        sdk->SetLocalExtraParameter(AdFormat::Interstitial, id, paramKey, paramValue);
    // The first load comes last, when the handlers and the bid are in place; the load events are
    // what lower the loading flag again.
    LoadInterstitial();
}

void AdManager::CreateMaxRewarded(const std::string& paramKey,
                                  const nlohmann::ordered_json& paramValue) {
    const std::string id = AppConfigReader::Instance()->AppLovinRewardedAdUnitId();
    Sdk::AdMediation* sdk = Sdk();
    if (id.empty() || !sdk || std::exchange(_created[Index(AdFormat::Rewarded)], true)) return;
    On(AdFormat::Rewarded, AdEvent::Loaded, &AdManager::RewardedAdLoadedEvent);
    OnLoadFailed(AdFormat::Rewarded, &AdManager::RewardedAdLoadFailedEvent);
    OnDisplayFailed(AdFormat::Rewarded, &AdManager::RewardedAdShowFailedEvent);
    On(AdFormat::Rewarded, AdEvent::Displayed, &AdManager::RewardedAdOpenedEvent);
    On(AdFormat::Rewarded, AdEvent::Clicked, &AdManager::RewardedAdClickedEvent);
    On(AdFormat::Rewarded, AdEvent::Hidden, &AdManager::RewardedAdClosedEvent);
    // The reward handler has a signature of its own and takes no format, so it is registered by
    // hand with the same guard that On uses.
    Engine::Ref<AdManager> self(this);
    sdk->AddRewardHandler(
        [self](const std::string& id2, const Sdk::AdReward& reward, const Sdk::AdInfo& info) {
            if (self) self->RewardedAdReceivedEvent(id2, reward, info);
        });
    if (!paramKey.empty())
        sdk->SetLocalExtraParameter(AdFormat::Rewarded, id, paramKey, paramValue);
    LoadRewarded();
}

// Covers all four formats at once, whether or not they exist yet: one whose bid is still out
// already has its revenue handler when it is created.
void AdManager::SetupAdRevenueEvent() {
    if (!Sdk()) return;
    for (AdFormat f :
         {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::MRec})
        On(f, AdEvent::RevenuePaid, &AdManager::OnAdRevenuePaidEvent);
}

void AdManager::LoadInterstitial() {
    const std::string id = AppConfigReader::Instance()->AppLovinInterstitialAdUnitId();
    Sdk::AdMediation* sdk = Sdk();
    // A waiting retry is the next load: a close or a failed show loading beside it would start
    // one more retry chain each time.
    if (id.empty() || !sdk || _interstitialLoading || _interstitialRetryWaiting) return;
    // Raised before the call, so that an answer arriving inside Load lowers it afterwards and not
    // before. Only the ready and load-failed events lower it.
    _interstitialLoading = true;
    sdk->Load(AdFormat::Interstitial, id);
}

void AdManager::LoadRewarded() {
    const std::string id = AppConfigReader::Instance()->AppLovinRewardedAdUnitId();
    Sdk::AdMediation* sdk = Sdk();
    if (id.empty() || !sdk || _rewardedLoading) return;
    _rewardedLoading = true;
    sdk->Load(AdFormat::Rewarded, id);
}

// The SDK pointer is used untested, so callers must have made sure there is one. The handler holds
// a Ref, not a bare pointer, because the SDK can keep it longer than the manager lives.
void AdManager::On(AdFormat format, AdEvent event,
                   void (AdManager::*handler)(const std::string&, const Sdk::AdInfo&)) {
    Engine::Ref<AdManager> self(this);
    Sdk()->AddInfoHandler(format, event,
                          [self, handler](const std::string& id, const Sdk::AdInfo& info) {
                              if (AdManager* m = self.get()) (m->*handler)(id, info);
                          });
}

void AdManager::OnLoadFailed(AdFormat format,
                             void (AdManager::*handler)(const std::string&, const Sdk::AdError&)) {
    Engine::Ref<AdManager> self(this);
    Sdk()->AddLoadFailedHandler(format,
                                [self, handler](const std::string& id, const Sdk::AdError& error) {
                                    if (AdManager* m = self.get()) (m->*handler)(id, error);
                                });
}

void AdManager::OnDisplayFailed(AdFormat format,
                                void (AdManager::*handler)(const std::string&, const Sdk::AdError&,
                                                           const Sdk::AdInfo&)) {
    Engine::Ref<AdManager> self(this);
    Sdk()->AddDisplayFailedHandler(
        format,
        [self, handler](const std::string& id, const Sdk::AdError& error, const Sdk::AdInfo& info) {
            if (AdManager* m = self.get()) (m->*handler)(id, error, info);
        });
}

void AdManager::DebugLog(const std::string& line) { world().log().Info(line); }

// Banner and rectangle loads are only logged: unlike the full-screen formats, they have no loading
// flag and no retry here.
void AdManager::BannerAdLoadedEvent(const std::string&, const Sdk::AdInfo&) {
    DebugLog("MaxSdkCallbacks ==== BannerAdLoadedEvent");
}

void AdManager::BannerAdLoadFailedEvent(const std::string&, const Sdk::AdError& error) {
    DebugLog("MaxSdkCallbacks ==== BannerAdLoadFailedEvent " + Sdk::AdErrorCodeName(error.code));
}

void AdManager::RectangleAdLoadedEvent(const std::string&, const Sdk::AdInfo&) {
    DebugLog("MaxSdkCallbacks ==== RectangleAdLoadedEvent");
}

void AdManager::RectangleAdLoadFailedEvent(const std::string&, const Sdk::AdError& error) {
    DebugLog("MaxSdkCallbacks ==== RectangleAdLoadFailedEvent " + Sdk::AdErrorCodeName(error.code));
}

void AdManager::InterstitialAdReadyEvent(const std::string&, const Sdk::AdInfo&) {
    DebugLog("MaxSdkCallbacks ==== InterstitialAdReadyEvent ");
    _interstitialLoading = false;
    // A successful load ends the run of failures, so the next failure waits 3 seconds again.
    _interstitialRetrySeconds = kInterstitialRetryFirstSeconds;
}

void AdManager::InterstitialAdLoadFailedEvent(const std::string&, const Sdk::AdError& error) {
    DebugLog("MaxSdkCallbacks ==== InterstitialAdLoadFailedEvent " +
             Sdk::AdErrorCodeName(error.code));
    _interstitialLoading = false;
    // One waiting retry is enough; a second timer would also double the wait once too often.
    if (_interstitialRetryWaiting) return;
    // Reloading at once after every failure would ask the network many times a second while it
    // has nothing to give.
    const double wait = _interstitialRetrySeconds;
    // The current wait was copied first, so the doubling counts from the next failure on: failures
    // in a row wait 3, 6, 12, 24, 48 and then 60 seconds each time.
    _interstitialRetrySeconds = std::min(wait * 2.0, kInterstitialRetryMaxSeconds);
    _interstitialRetryWaiting = true;
    BehaviourExtension::ExecuteAfterSeconds(this, static_cast<float>(wait), [this] {
        // Must be lowered before LoadInterstitial, which refuses to load while a retry is waiting.
        _interstitialRetryWaiting = false;
        const std::string id = AppConfigReader::Instance()->AppLovinInterstitialAdUnitId();
        Sdk::AdMediation* sdk = Sdk();
        // If an interstitial is ready by now, nothing needs loading and the chain of retries ends
        // here.
        if (sdk && !sdk->IsReady(AdFormat::Interstitial, id)) LoadInterstitial();
    });
}

void AdManager::RewardedAdLoadedEvent(const std::string&, const Sdk::AdInfo&) {
    DebugLog("MaxSdkCallbacks ==== RewardedAdLoadedEvent");
    _rewardedLoading = false;
}

void AdManager::RewardedAdLoadFailedEvent(const std::string&, const Sdk::AdError& error) {
    DebugLog("MaxSdkCallbacks ==== RewardedVideoAdLoadFailedEvent " +
             Sdk::AdErrorCodeName(error.code));
    // Lowered before the retry is scheduled, since LoadRewarded does nothing while a load counts
    // as in flight. The wait stays at 3 seconds however many loads fail in a row.
    _rewardedLoading = false;
    BehaviourExtension::ExecuteAfterSeconds(this, static_cast<float>(kRewardedRetrySeconds),
                                            [this] { LoadRewarded(); });
}

// The four formats share this one stream; the separate unit id is dropped and only the AdInfo is
// passed on.
void AdManager::OnAdRevenuePaidEvent(const std::string&, const Sdk::AdInfo& adInfo) {
    _adRevenuePaidSubject.OnNext(adInfo);
}

}  // namespace Marrowby::Manager
