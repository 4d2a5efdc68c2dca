#include "sdk/common/Services.h"

#include "engine/core/Check.h"
#include "engine/core/World.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/attribution/LocalAttribution.h"
#include "sdk/common/EventLog.h"
#include "sdk/engine_services/LocalEngineAnalytics.h"
#include "sdk/engine_services/LocalRemoteSettings.h"
#include "sdk/header_bidding/LocalHeaderBidding.h"
#include "sdk/local_notification/LocalNotifications.h"
#include "sdk/native_bridge/LocalNativeBridge.h"
#include "sdk/product_analytics/LocalProductAnalytics.h"
#include "sdk/social/LocalSocial.h"
#include "sdk/store_review/LocalStoreReview.h"

namespace Sdk {
namespace {

// A world's innermost registry, kept in the world.
struct WorldRegistry {
    explicit WorldRegistry(Engine::World&) {}
    // Null until a registry is made for this world, which lets lookups fall back to the thread's
    // one.
    Services* current = nullptr;
};

// The innermost registry made for no world (per thread, as worlds are).
thread_local Services* g_unbound = nullptr;

// Returns the slot by reference, so the constructor and destructor can relink the chain through it
// as well as read it.
Services*& SlotOf(Engine::World* world) {
    return world ? world->service<WorldRegistry>().current : g_unbound;
}

template <class T>
void Replace(std::unique_ptr<T>& slot, std::unique_ptr<T> sdk) {
    // Checked before the slot is touched, so a rejected call leaves the old SDK installed.
    if (!sdk) throw std::invalid_argument("Sdk::Services: an SDK cannot be replaced by none");
    slot = std::move(sdk);
}

// Installs `sdk` through `set` and gives the stand-in, for the Script... calls.
template <class Local, class Base>
Local& Install(Services& services, void (Services::*set)(std::unique_ptr<Base>),
               std::unique_ptr<Local> sdk) {
    // Taken before the move, which leaves `sdk` null. The object itself stays where it is on the
    // heap, so the reference holds until that slot is replaced again or the registry ends.
    Local& ref = *sdk;
    (services.*set)(std::move(sdk));
    return ref;
}

}  // namespace

Services::Services(const std::string& folder, Clock realTime, Clock gameTime, Engine::Log* log)
    : eventLog_(std::make_unique<EventLog>(folder, std::move(realTime), log)),
      gameTime_(std::move(gameTime)),
      productAnalytics_(std::make_unique<LocalProductAnalytics>(*eventLog_, gameTime_)),
      attribution_(std::make_unique<LocalAttribution>(*eventLog_)),
      engineAnalytics_(std::make_unique<LocalEngineAnalytics>(*eventLog_)),
      remoteSettings_(std::make_unique<LocalRemoteSettings>(*eventLog_, gameTime_)),
      adMediation_(std::make_unique<LocalAdMediation>(*eventLog_, gameTime_)),
      headerBidding_(std::make_unique<LocalHeaderBidding>(*eventLog_, gameTime_)),
      notifications_(std::make_unique<LocalNotifications>(*eventLog_)),
      storeReview_(std::make_unique<LocalStoreReview>(*eventLog_, gameTime_)),
      social_(std::make_unique<LocalSocial>(*eventLog_, gameTime_)),
      nativeBridge_(std::make_unique<LocalNativeBridge>(*eventLog_)),
      previous_(g_unbound) {
    g_unbound = this;
}

Services::Services(Engine::World& world)
    : Services(
          world.platform().persistentDataPath, [&world] { return world.realtimeSinceStartup(); },
          [&world] { return world.time(); }, &world.log()) {
    // Made as a registry for no world by the delegated constructor; moved to the world's slot.
    g_unbound = previous_;
    // Set before the slot is looked up; the destructor uses it to find the same slot again.
    world_ = &world;
    Services*& slot = SlotOf(world_);
    // From here previous_ links within the world's chain. With A current in the world, making B
    // stores A here and puts B in the slot; destroying B puts A back.
    previous_ = slot;
    slot = this;
}

Services::~Services() {
    // For a registry made for no world this is the calling thread's slot, so it must be destroyed
    // on the thread that made it.
    Services*& slot = SlotOf(world_);
    if (slot == this) slot = previous_;
}

Services* Services::Current() {
    // A current world without its own registry does not end the search: the thread's registry
    // serves it.
    if (Engine::World* world = Engine::World::Current())
        if (Services* own = SlotOf(world)) return own;
    return g_unbound;
}

Services& Services::Get() {
    Services* current = Current();
    ENGINE_CHECK(current, "an Sdk::Services is alive");
    return *current;
}

void Services::SetProductAnalytics(std::unique_ptr<ProductAnalytics> sdk) {
    Replace(productAnalytics_, std::move(sdk));
}

void Services::SetAttribution(std::unique_ptr<Attribution> sdk) {
    Replace(attribution_, std::move(sdk));
}

void Services::SetEngineAnalytics(std::unique_ptr<EngineAnalytics> sdk) {
    Replace(engineAnalytics_, std::move(sdk));
}

void Services::SetRemoteSettings(std::unique_ptr<RemoteSettings> sdk) {
    Replace(remoteSettings_, std::move(sdk));
}

void Services::SetAdMediation(std::unique_ptr<AdMediation> sdk) {
    Replace(adMediation_, std::move(sdk));
}

void Services::SetHeaderBidding(std::unique_ptr<HeaderBidding> sdk) {
    Replace(headerBidding_, std::move(sdk));
}

void Services::SetNotifications(std::unique_ptr<Notifications> sdk) {
    Replace(notifications_, std::move(sdk));
}

LocalNotifications& Services::ScriptNotifications(NotificationsScript script) {
    return Install(*this, &Services::SetNotifications,
                   std::make_unique<LocalNotifications>(*eventLog_, std::move(script)));
}

void Services::SetStoreReview(std::unique_ptr<StoreReview> sdk) {
    Replace(storeReview_, std::move(sdk));
}

void Services::SetSocial(std::unique_ptr<Social> sdk) { Replace(social_, std::move(sdk)); }

void Services::SetNativeBridge(std::unique_ptr<NativeBridge> sdk) {
    Replace(nativeBridge_, std::move(sdk));
}

LocalProductAnalytics& Services::ScriptProductAnalytics(ProductAnalyticsScript script) {
    // gameTime_ is passed without a move because later Script calls need it again.
    return Install(
        *this, &Services::SetProductAnalytics,
        std::make_unique<LocalProductAnalytics>(*eventLog_, gameTime_, std::move(script)));
}

LocalRemoteSettings& Services::ScriptRemoteSettings(RemoteSettingsScript script) {
    return Install(*this, &Services::SetRemoteSettings,
                   std::make_unique<LocalRemoteSettings>(*eventLog_, gameTime_, std::move(script)));
}

LocalAdMediation& Services::ScriptAdMediation(AdMediationScript script) {
    return Install(*this, &Services::SetAdMediation,
                   std::make_unique<LocalAdMediation>(*eventLog_, gameTime_, std::move(script)));
}

LocalHeaderBidding& Services::ScriptHeaderBidding(HeaderBiddingScript script) {
    return Install(*this, &Services::SetHeaderBidding,
                   std::make_unique<LocalHeaderBidding>(*eventLog_, gameTime_, std::move(script)));
}

LocalStoreReview& Services::ScriptStoreReview(StoreReviewScript script) {
    return Install(*this, &Services::SetStoreReview,
                   std::make_unique<LocalStoreReview>(*eventLog_, gameTime_, script));
}

LocalSocial& Services::ScriptSocial(SocialScript script) {
    return Install(*this, &Services::SetSocial,
                   std::make_unique<LocalSocial>(*eventLog_, gameTime_, script));
}

LocalNativeBridge& Services::ScriptNativeBridge(NativeBridgeScript script) {
    return Install(*this, &Services::SetNativeBridge,
                   std::make_unique<LocalNativeBridge>(*eventLog_, std::move(script)));
}

// Each pointer is read when its turn comes: if a remote-settings callback installs a new
// ad-mediation SDK, the new one is updated in this same frame. An SDK must not be replaced from
// within its own Update, as that destroys the object still running.
void Services::Update() {
    productAnalytics_->Update();
    remoteSettings_->Update();
    adMediation_->Update();
    headerBidding_->Update();
    storeReview_->Update();
    social_->Update();
}

}  // namespace Sdk
