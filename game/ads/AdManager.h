#pragma once
// The game's one advertisement manager: creates the banner, the medium rectangle, the interstitial
// and the rewarded advertisement in the ad-mediation SDK (each after a header-bidding bid where
// consent and configuration allow), keeps the two full-screen formats loaded, shows them, and
// reports their results and analytics streams. It keeps its own single instance and survives
// scene loads. SDK handlers and result targets whose owner is gone do nothing.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reactive/Subject.h"
#include "game/analytics/IAdAnalyticsEvent.h"
#include "sdk/ad_mediation/AdMediation.h"

namespace Marrowby::Data {
class GameSettings;
}
namespace Sdk {
class BidRequest;
}

namespace Marrowby::Manager {

class AdManager : public Engine::Component, public VantorLib::IAdAnalyticsEvent {
  public:
    // A result callback list: targets get one bool `flg` and run in the order they were added.
    // A target added with an owner is skipped once that component is gone.
    class DelegateWithVoid {
      public:
        using Target = std::function<void(bool flg)>;

        // Adds `fn`; the key removes it again.
        int Add(Engine::Component* owner, Target fn);
        // Removes the target of `key` (no effect when it is gone already).
        void Remove(int key);
        // Replaces every target with `fn`.
        void Set(Engine::Component* owner, Target fn);
        void Clear() { targets_.clear(); }
        // Whether a target is there whose owner (if any) still lives.
        bool HasTargets() const;
        // Calls every live target with `flg`; targets added or removed meanwhile wait for the
        // next call.
        void Invoke(bool flg) const;
        size_t count() const { return targets_.size(); }

      private:
        struct Entry {
            int key = 0;
            bool owned = false;
            Engine::Ref<Engine::Component> owner;
            Target fn;
        };
        static bool Live(const Entry& e) { return !e.owned || e.owner; }
        std::vector<Entry> targets_;
        int nextKey_ = 1;
    };

    static constexpr const char* kObjectName = "Marrowby.Manager.AdManager";
    static constexpr double kRewardedRetrySeconds = 3.0;
    // Interstitial reloads after failed loads wait this long, doubling up to the cap.
    static constexpr double kInterstitialRetryFirstSeconds = 3.0;
    static constexpr double kInterstitialRetryMaxSeconds = 60.0;
    // A bid that has not answered by then creates its format without one.
    static constexpr double kBidTimeoutSeconds = 5.0;

    AdManager();

    // The single instance: found in the loaded scenes or created (and kept across scene loads).
    static AdManager* Instance();
    // The single instance when there is one; never creates one (for destroy handlers).
    static AdManager* Existing();

    // The one-time set-up: header bidding, then banner, interstitial, medium rectangle,
    // rewarded and the revenue stream. Waits for the SDK's initialisation when it has not come.
    void SetupAds();

    // --- showing (banner and medium rectangle never together) ---
    void ShowBanner();
    void HideBanner();
    void ShowMRec();
    void HideMRec();
    bool NoAds() const { return _isNoAds.Value(); }
    // True hides both ad views and keeps interstitials from showing.
    void SetNoAds(bool noAds);
    Engine::Observable<bool> ObservableIsNoAds() const { return _isNoAds.AsObservable(); }
    // False under the no-ads flag; else the SDK's readiness.
    bool IsInterstitialReady() const;
    // Readiness, once the time since the last interstitial (or the start) reaches the interval
    // (after a first interstitial) or the start seconds (before one).
    bool CanShowInterstitial() const;
    void SetInterstitialIntervalSecond(int seconds) { _mInterstitialIntervalSecond = seconds; }
    void SetInterstitialStartSecond(int seconds) { _mInterstitialStartSecond = seconds; }
    // Shows the interstitial; the result comes on delegateDidCloseInterstitial. Under the no-ads
    // flag, or before the format exists, the result comes at once (true, or false).
    void ShowInterstitial();
    // The SDK's readiness of the rewarded advertisement.
    bool CanShowRewarded() const;
    // Shows the rewarded advertisement; without one ready, delegateOnReward gets false at once.
    void ShowRewarded();

    // --- IAdAnalyticsEvent ---
    Engine::Observable<VantorLib::AdAnalyticsEventArg> ObservableOnClickBanner() const override;
    Engine::Observable<VantorLib::AdAnalyticsEventArg> ObservableOnShowInterstitial()
        const override;
    Engine::Observable<VantorLib::AdAnalyticsEventArg> ObservableOnClickInterstitial()
        const override;
    Engine::Observable<VantorLib::AdAnalyticsEventArg> ObservableOnShowRewarded() const override;
    Engine::Observable<VantorLib::AdAnalyticsEventArg> ObservableOnEarnRewarded() const override;
    Engine::Observable<Sdk::AdInfo> ObservableOnAdRevenuePaidEvent() const override;

    // Interstitial results: true when it closed, false when it failed to display.
    DelegateWithVoid delegateDidCloseInterstitial;
    // One reward callback, called once and cleared: true only when the reward came before the
    // close.
    DelegateWithVoid delegateOnReward;

    // For tests and the run.
    bool isAdsSetup() const { return _isAdsSetup; }
    bool interstitialCreated() const { return _created[Index(Sdk::AdFormat::Interstitial)]; }
    bool rewardedCreated() const { return _created[Index(Sdk::AdFormat::Rewarded)]; }
    // When the latest interstitial show began (engine real time; the start before any), and
    // whether one has.
    double lastInterstitialShowTime() const { return _mLastShowInterstitialTime; }
    bool interstitialShownOnce() const { return _isInterstitialShownForOnce; }
    // The wait before the next interstitial reload after a failed load.
    double interstitialRetrySeconds() const { return _interstitialRetrySeconds; }

    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static size_t Index(Sdk::AdFormat f) { return static_cast<size_t>(f); }
    static Sdk::AdMediation* Sdk();
    bool CanUseAps() const;
    void RunSetup();
    void SetupAsp();
    void SetupBanner();
    void SetUpMRec();
    void SetupInterstitial();
    void SetupRewarded();
    void SetupAdRevenueEvent();
    // Sends `request` (when there is one) and creates the format from its answer, or without a
    // bid when it cannot be sent or has not answered in time.
    void RequestBid(Sdk::AdFormat format, const std::shared_ptr<Sdk::BidRequest>& request);
    // Creates `format` once; later calls (a second bid answer, a late one) do nothing.
    void Create(Sdk::AdFormat format, const std::string& paramKey,
                const nlohmann::ordered_json& paramValue);
    void CreateMaxBannerAd(const std::string& paramKey, const nlohmann::ordered_json& paramValue);
    void CreateMaxRectangleAd(const std::string& paramKey,
                              const nlohmann::ordered_json& paramValue);
    void CreateMaxInterstitial(const std::string& paramKey,
                               const nlohmann::ordered_json& paramValue);
    // The handlers of a banner's or medium rectangle's events.
    struct AdViewEvents {
        void (AdManager::*loaded)(const std::string&, const Sdk::AdInfo&);
        void (AdManager::*loadFailed)(const std::string&, const Sdk::AdError&);
        void (AdManager::*clicked)(const std::string&, const Sdk::AdInfo&);
        void (AdManager::*dismissed)(const std::string&, const Sdk::AdInfo&);
        void (AdManager::*presented)(const std::string&, const Sdk::AdInfo&);
    };
    // Creates the view of unit `id` at the bottom centre, once, with its handlers and the bid's
    // extra parameter; false (nothing done) when the unit is empty, no SDK is alive or it exists.
    bool CreateAdView(Sdk::AdFormat format, const std::string& id, const AdViewEvents& events,
                      const std::string& paramKey, const nlohmann::ordered_json& paramValue);
    void CreateMaxRewarded(const std::string& paramKey, const nlohmann::ordered_json& paramValue);
    void LoadInterstitial();
    void LoadRewarded();
    // Registers `handler` for `event` of `format`; it runs only while this manager lives.
    void On(Sdk::AdFormat format, Sdk::AdEvent event,
            void (AdManager::*handler)(const std::string&, const Sdk::AdInfo&));
    void OnLoadFailed(Sdk::AdFormat format,
                      void (AdManager::*handler)(const std::string&, const Sdk::AdError&));
    void OnDisplayFailed(Sdk::AdFormat format,
                         void (AdManager::*handler)(const std::string&, const Sdk::AdError&,
                                                    const Sdk::AdInfo&));
    void DebugLog(const std::string& line);
    static VantorLib::AdAnalyticsEventArg Arg(const Sdk::AdInfo& info);

    // Load handlers.
    void BannerAdLoadedEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void BannerAdLoadFailedEvent(const std::string& adUnitId, const Sdk::AdError& error);
    void RectangleAdLoadedEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void RectangleAdLoadFailedEvent(const std::string& adUnitId, const Sdk::AdError& error);
    void InterstitialAdReadyEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void InterstitialAdLoadFailedEvent(const std::string& adUnitId, const Sdk::AdError& error);
    void RewardedAdLoadedEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void RewardedAdLoadFailedEvent(const std::string& adUnitId, const Sdk::AdError& error);
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    // Display handlers.
    void BannerAdClickedEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void BannerAdScreenPresentedEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void BannerAdScreenDismissedEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void RectangleAdClickedEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void RectangleAdScreenPresentedEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void RectangleAdScreenDismissedEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void InterstitialAdShowSucceededEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void InterstitialAdShowFailedEvent(const std::string& adUnitId, const Sdk::AdError& error,
                                       const Sdk::AdInfo& adInfo);
    void InterstitialAdClosedEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void InterstitialAdClickedEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void RewardedAdOpenedEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void RewardedAdShowFailedEvent(const std::string& adUnitId, const Sdk::AdError& error,
                                   const Sdk::AdInfo& adInfo);
    void RewardedAdClickedEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    void RewardedAdReceivedEvent(const std::string& adUnitId, const Sdk::AdReward& reward,
                                 const Sdk::AdInfo& adInfo);
    void RewardedAdClosedEvent(const std::string& adUnitId, const Sdk::AdInfo& adInfo);
    // Runs and clears the reward callback.
    void AnswerReward(bool rewarded);

    std::shared_ptr<Data::GameSettings> settings;
    bool _isAdsSetup = false;
    double _mLastShowInterstitialTime = 0.0;
    int _mInterstitialIntervalSecond = 0;
    int _mInterstitialStartSecond = 0;
    std::shared_ptr<Sdk::BidRequest> _apsBannerAdRequest;
    std::shared_ptr<Sdk::BidRequest> _apsRectangleAdRequest;
    std::shared_ptr<Sdk::BidRequest> _apsInterstitialAdRequest;
    std::shared_ptr<Sdk::BidRequest> _apsRewardedVideoAdRequest;
    bool _mIsRewarded = false;
    bool _isInterstitialShownForOnce = false;
    Engine::ReactiveProperty<bool> _isNoAds;
    Engine::Subject<VantorLib::AdAnalyticsEventArg> _clickBannerSubject;
    Engine::Subject<VantorLib::AdAnalyticsEventArg> _showInterstitialSubject;
    Engine::Subject<VantorLib::AdAnalyticsEventArg> _clickInterstitialSubject;
    Engine::Subject<VantorLib::AdAnalyticsEventArg> _showRewardedSubject;
    Engine::Subject<VantorLib::AdAnalyticsEventArg> _earnRewardedSubject;
    Engine::Subject<Sdk::AdInfo> _adRevenuePaidSubject;

    // Mended behaviour: each format made once, one load in flight, paced interstitial reloads.
    bool _duplicate = false;
    bool _setupRan = false;
    bool _created[4] = {false, false, false, false};
    bool _interstitialLoading = false;
    bool _rewardedLoading = false;
    bool _interstitialRetryWaiting = false;
    double _interstitialRetrySeconds = kInterstitialRetryFirstSeconds;
    Engine::Subscription _sdkInitialized;
};

}  // namespace Marrowby::Manager
