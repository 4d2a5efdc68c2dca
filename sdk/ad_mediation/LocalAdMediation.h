#pragma once
// The ad-mediation SDK played locally: every call goes to the event log (the SDK key as "***"),
// and a test scripts when, if ever, initialisation completes. The initialised event is delivered
// by Update(), on the game-time clock given here.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/ad_mediation/AdMediation.h"
#include "sdk/common/Clock.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/ScriptedStart.h"

namespace Sdk {

class LocalAdScreen;

// How one format's advertisements behave. Delays and times are game seconds.
struct AdFormatScript {
    enum class Reward { BeforeClose, AfterClose, None };
    // Outcomes of the coming loads, first first (true: filled); then `fill` for every load.
    std::deque<bool> fills;
    bool fill = true;
    double loadDelay = 1.0;
    int loadErrorCode = static_cast<int>(AdErrorCode::NoFill);
    // A show of a loaded advertisement fails to display (DisplayFailed).
    bool displayFails = false;
    double timeOnScreen = 5.0;            // from displayed to hidden
    Reward reward = Reward::BeforeClose;  // rewarded only
    int clicks = 0;                       // while on screen, or once a view has loaded
    double revenue = 0.01;                // paid per impression; below 0 none
    std::string networkName = "LocalNetwork";
};

struct AdMediationScript {
    // Game seconds from the first InitializeSdk until the initialised event: 0 at the next
    // Update, none never.
    std::optional<double> initDelay = 0.0;
    AdFormatScript banner, mrec, interstitial, rewarded;
};

class LocalAdMediation : public AdMediation {
  public:
    static constexpr const char* kName = "ad_mediation";

    // Records to `log`, which must outlive this; `gameTime` gives engine game seconds.
    LocalAdMediation(EventLog& log, Clock gameTime, AdMediationScript script = {});
    ~LocalAdMediation() override;

    // --- start-up and consent ---
    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk(const std::vector<std::string>& adUnitIds = {}) override;
    bool IsInitialized() const override { return start_.done(); }
    [[nodiscard]] Engine::Subscription SubscribeSdkInitialized(
        std::function<void()> listener) override;
    void SetDoNotSell(bool doNotSell) override;
    void SetHasUserConsent(bool hasUserConsent) override;

    // The values last set; none before the first call. For tests and the run.
    std::optional<bool> doNotSell() const { return doNotSell_; }
    std::optional<bool> hasUserConsent() const { return hasUserConsent_; }
    bool hasSdkKey() const { return !sdkKey_.empty(); }

    // --- advertisement formats ---

    // --- advertisement formats ---
    void AddInfoHandler(AdFormat format, AdEvent event, AdInfoHandler handler) override;
    void AddLoadFailedHandler(AdFormat format, AdErrorHandler handler) override;
    void AddDisplayFailedHandler(AdFormat format, AdDisplayFailedHandler handler) override;
    void AddRewardHandler(AdRewardHandler handler) override;
    void SetLocalExtraParameter(AdFormat format, const std::string& adUnitId,
                                const std::string& key,
                                const nlohmann::ordered_json& value) override;
    void CreateAdView(AdFormat format, const std::string& adUnitId,
                      AdViewPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, const glm::vec4& rgba) override;
    void ShowAdView(AdFormat format, const std::string& adUnitId) override;
    void HideAdView(AdFormat format, const std::string& adUnitId) override;
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId) override;

    // The script of `format`; a test may change it between frames.
    AdFormatScript& formatScript(AdFormat format);
    // Whether the view of `adUnitId` is on screen.
    bool IsVisible(AdFormat format, const std::string& adUnitId) const;
    // Handlers registered over all formats and events.
    size_t handlerCount() const;
    // Outcomes waiting for their time.
    size_t pendingCount() const { return due_.size(); }
    // Makes `format`'s unit `adUnitId` report `event` at the next Update (a click, an expanded
    // or collapsed view), with the ad-information record of the unit.
    void Simulate(AdFormat format, AdEvent event, const std::string& adUnitId);

    void Update() override;

    // From now on the formats show in `world` as the player meets them (LocalAdScreen.h), and a
    // full-screen format closes when the player presses its close control, which comes after its
    // time on screen, instead of by itself. The world must outlive this.
    void ShowOnScreen(Engine::World& world);
    bool showsOnScreen() const { return screen_ != nullptr; }

  private:
    void ReportInitialized();
    void Record(std::string_view call, const std::vector<LogArg>& args = {}) {
        log_.Record(kName, call, args);
    }

    EventLog& log_;
    Clock gameTime_;
    AdMediationScript script_;
    std::string sdkKey_;
    ScriptedStart start_;
    std::optional<bool> doNotSell_;
    std::optional<bool> hasUserConsent_;
    Engine::Subject<Engine::Unit> sdkInitialized_;
    // Lets a subscription that outlives this object end quietly.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    // --- advertisement formats ---
    struct UnitState {
        bool ready = false;
        bool showing = false;
        bool view = false;
        bool visible = false;
    };
    struct Due {
        double at = 0;
        uint64_t seq = 0;
        std::function<void()> run;
    };
    struct FormatHandlers {
        std::vector<std::pair<AdEvent, AdInfoHandler>> info;
        std::vector<AdErrorHandler> loadFailed;
        std::vector<AdDisplayFailedHandler> displayFailed;
        std::vector<AdRewardHandler> reward;
    };
    UnitState& Unit(AdFormat format, const std::string& adUnitId);
    AdInfo InfoOf(AdFormat format, const std::string& adUnitId) const;
    void At(double delay, std::function<void()> run);
    // Runs the outcomes due now, in time order; outcomes they cause wait for the next Update.
    void DeliverDue();
    bool NextFill(AdFormat format);
    void LoadOutcome(AdFormat format, const std::string& adUnitId);
    void Display(AdFormat format, const std::string& adUnitId);
    // On screen: the views of `format` as their units' visibility says; a full-screen format
    // until the player closes it; the time bar of the one showing.
    void ShowViewOnScreen(AdFormat format);
    void ShowFullScreen(AdFormat format, const std::string& adUnitId, bool rewardAfter);
    void ShowTimeOnScreen();
    // Hides the full-screen format after `delay`; a reward that comes after the close follows.
    void Close(AdFormat format, const std::string& adUnitId, bool rewardAfter, double delay);
    void FireInfo(AdFormat format, AdEvent event, const std::string& adUnitId);
    void FireLoadFailed(AdFormat format, const std::string& adUnitId, int code);
    void FireDisplayFailed(AdFormat format, const std::string& adUnitId, int code);
    void FireReward(const std::string& adUnitId);
    void RecordFormat(std::string_view call, AdFormat format, const std::string& adUnitId,
                      std::vector<LogArg> args = {});

    std::array<AdFormatScript, 4> formatScripts_{script_.banner, script_.mrec, script_.interstitial,
                                                 script_.rewarded};
    std::array<FormatHandlers, 4> handlers_;
    std::map<std::pair<AdFormat, std::string>, UnitState> units_;
    std::vector<Due> due_;
    uint64_t nextSeq_ = 0;
    std::unique_ptr<LocalAdScreen> screen_;
    double shownAt_ = 0;  // game time the full-screen format on screen was displayed
};

}  // namespace Sdk
