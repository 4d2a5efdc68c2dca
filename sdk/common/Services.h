#pragma once
// The registry through which the game reaches "the" instance of each outside SDK. The app (or a
// test) makes one; while it lives it is the current registry, so nothing outlives a test. A
// registry made for a world is current in that world alone (two worlds never see each other's);
// one made for no world serves whatever world has none of its own. Each
// slot starts with the local stand-in; a test swaps in a scripted or fake one.
//
//   Sdk::Services sdk(world);                                   // local stand-ins
//   auto& pa = sdk.ScriptProductAnalytics({.initDelay = 2.0});  // or a scripted one
//   Sdk::Services::Get().productAnalytics().AddDesignEvent("use_glass");
//
// The stand-ins' own callbacks (a completed initialisation, arriving configs) are delivered by
// Update(), which one component of the game calls every frame. Game code holds subscriptions,
// never references to a stand-in, so swapping one is safe.
#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "sdk/ad_mediation/AdMediation.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/common/Clock.h"
#include "sdk/engine_services/EngineAnalytics.h"
#include "sdk/engine_services/RemoteSettings.h"
#include "sdk/header_bidding/HeaderBidding.h"
#include "sdk/local_notification/Notifications.h"
#include "sdk/native_bridge/NativeBridge.h"
#include "sdk/product_analytics/ProductAnalytics.h"
#include "sdk/social/Social.h"
#include "sdk/store_review/StoreReview.h"

namespace Engine {
class World;
}

namespace Sdk {

// The local stand-ins and their scripts: each in its own header (sdk/<sdk>/Local<Name>.h).
class EventLog;
class LocalAdMediation;
class LocalHeaderBidding;
class LocalNativeBridge;
class LocalNotifications;
class LocalProductAnalytics;
class LocalRemoteSettings;
class LocalSocial;
class LocalStoreReview;
struct AdMediationScript;
struct HeaderBiddingScript;
struct NativeBridgeScript;
struct NotificationsScript;
struct ProductAnalyticsScript;
struct RemoteSettingsScript;
struct SocialScript;
struct StoreReviewScript;

class Services {
  public:
    // Local stand-ins recording to "<folder>/sdk_events.jsonl" ("" keeps the log in memory),
    // stamped with `realTime` and timed by `gameTime`; `log` hears of a log file that fails.
    // Becomes the current registry.
    Services(const std::string& folder, Clock realTime, Clock gameTime, Engine::Log* log = nullptr);
    // The same for `world`: its persistent data folder, its clocks and its log. The world must
    // outlive this registry.
    explicit Services(Engine::World& world);
    // The registry that was current before this one becomes current again (destroy in reverse).
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The current world's registry, else the innermost one made for no world; null when none.
    static Services* Current();
    // The current registry; throws std::logic_error when none is alive.
    static Services& Get();

    ProductAnalytics& productAnalytics() { return *productAnalytics_; }
    Attribution& attribution() { return *attribution_; }
    EngineAnalytics& engineAnalytics() { return *engineAnalytics_; }
    RemoteSettings& remoteSettings() { return *remoteSettings_; }
    AdMediation& adMediation() { return *adMediation_; }
    HeaderBidding& headerBidding() { return *headerBidding_; }
    Notifications& notifications() { return *notifications_; }
    StoreReview& storeReview() { return *storeReview_; }
    Social& social() { return *social_; }
    NativeBridge& nativeBridge() { return *nativeBridge_; }

    // Replace one SDK (the old one is destroyed); throws std::invalid_argument for null.
    void SetProductAnalytics(std::unique_ptr<ProductAnalytics> sdk);
    void SetAttribution(std::unique_ptr<Attribution> sdk);
    void SetEngineAnalytics(std::unique_ptr<EngineAnalytics> sdk);
    void SetRemoteSettings(std::unique_ptr<RemoteSettings> sdk);
    void SetAdMediation(std::unique_ptr<AdMediation> sdk);
    void SetHeaderBidding(std::unique_ptr<HeaderBidding> sdk);
    void SetNotifications(std::unique_ptr<Notifications> sdk);
    void SetStoreReview(std::unique_ptr<StoreReview> sdk);
    void SetSocial(std::unique_ptr<Social> sdk);
    void SetNativeBridge(std::unique_ptr<NativeBridge> sdk);

    // Installs a local product-analytics stand-in that follows `script` and gives it.
    LocalProductAnalytics& ScriptProductAnalytics(ProductAnalyticsScript script);
    // Installs a local remote-settings stand-in that follows `script` and gives it.
    LocalRemoteSettings& ScriptRemoteSettings(RemoteSettingsScript script);
    // Installs a local ad-mediation stand-in that follows `script` and gives it.
    LocalAdMediation& ScriptAdMediation(AdMediationScript script);
    // Installs a local header-bidding stand-in that follows `script` and gives it.
    LocalHeaderBidding& ScriptHeaderBidding(HeaderBiddingScript script);
    // Installs a local notification service that follows `script` and gives it.
    LocalNotifications& ScriptNotifications(NotificationsScript script);
    // Installs a local store-review stand-in that follows `script` and gives it.
    LocalStoreReview& ScriptStoreReview(StoreReviewScript script);
    // Installs a local social stand-in that follows `script` and gives it.
    LocalSocial& ScriptSocial(SocialScript script);
    // Installs a local native bridge that follows `script` and gives it.
    LocalNativeBridge& ScriptNativeBridge(NativeBridgeScript script);

    // Where every local stand-in records its calls.
    EventLog& eventLog() { return *eventLog_; }
    // The game-time clock the local stand-ins are timed by.
    const Clock& gameTime() const { return gameTime_; }

    // Delivers every SDK's callbacks that have come due; call once a frame.
    void Update();

  private:
    std::unique_ptr<EventLog> eventLog_;  // first: the stand-ins record to it
    Clock gameTime_;
    std::unique_ptr<ProductAnalytics> productAnalytics_;
    std::unique_ptr<Attribution> attribution_;
    std::unique_ptr<EngineAnalytics> engineAnalytics_;
    std::unique_ptr<RemoteSettings> remoteSettings_;
    std::unique_ptr<AdMediation> adMediation_;
    std::unique_ptr<HeaderBidding> headerBidding_;
    std::unique_ptr<Notifications> notifications_;
    std::unique_ptr<StoreReview> storeReview_;
    std::unique_ptr<Social> social_;
    std::unique_ptr<NativeBridge> nativeBridge_;
    Services* previous_ = nullptr;
    Engine::World* world_ = nullptr;  // the world it is current in; none: made for no world
};

}  // namespace Sdk
