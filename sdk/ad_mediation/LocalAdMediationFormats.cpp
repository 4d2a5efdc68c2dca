// The local ad-mediation SDK's advertisement formats: loads, views and full-screen shows played
// out on the game-time clock, by the script of each format.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/ad_mediation/LocalAdScreen.h"

namespace Sdk {

std::string AdErrorCodeName(int code) {
    switch (static_cast<AdErrorCode>(code)) {
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case AdErrorCode::NotReady:
            return "NotReady";
        case AdErrorCode::AlreadyShowing:
            return "AlreadyShowing";
        case AdErrorCode::DisplayFailed:
            return "DisplayFailed";
    }
    // A code that matches no case comes back as its digits, so a scripted loadErrorCode with no
    // name here still gives readable text.
    return std::to_string(code);
}

// These names go into the event log, into each AdInfo and into the object names LocalAdScreen
// builds, so changing one changes all three.
const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MRec:
            return "mrec";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "?";
}

const char* ToString(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded:
            return "loaded";
        case AdEvent::LoadFailed:
            return "load_failed";
        case AdEvent::Clicked:
            return "clicked";
        case AdEvent::Displayed:
            return "displayed";
        case AdEvent::DisplayFailed:
            return "display_failed";
        case AdEvent::Hidden:
            return "hidden";
        case AdEvent::Expanded:
            return "expanded";
        case AdEvent::Collapsed:
            return "collapsed";
        case AdEvent::RewardReceived:
            return "reward_received";
        case AdEvent::RevenuePaid:
            return "revenue_paid";
    }
    return "?";
}

namespace {
// The enum value is the position in formatScripts_ and handlers_, so AdFormat must keep the order
// banner, mrec, interstitial, rewarded, from 0 to 3.
size_t Index(AdFormat f) { return static_cast<size_t>(f); }
// Load and Show only act on these formats. Banners and medium rectangles load through CreateAdView
// instead.
bool FullScreen(AdFormat f) { return f == AdFormat::Interstitial || f == AdFormat::Rewarded; }
}  // namespace

void LocalAdMediation::RecordFormat(std::string_view call, AdFormat format,
                                    const std::string& adUnitId, std::vector<LogArg> args) {
    // Both inserts go to the front, so the later one comes first: {key, value} is logged as
    // format, ad_unit_id, key, value.
    args.insert(args.begin(), Secret("ad_unit_id", adUnitId));
    args.insert(args.begin(), {"format", ToString(format)});
    Record(call, args);
}

void LocalAdMediation::AddInfoHandler(AdFormat format, AdEvent event, AdInfoHandler handler) {
    Record("add_handler", {{"format", ToString(format)}, {"event", ToString(event)}});
    // Nothing removes duplicates: a handler added twice for an event runs twice, in the order of
    // registration.
    handlers_[Index(format)].info.emplace_back(event, std::move(handler));
}

void LocalAdMediation::AddLoadFailedHandler(AdFormat format, AdErrorHandler handler) {
    Record("add_handler", {{"format", ToString(format)}, {"event", ToString(AdEvent::LoadFailed)}});
    handlers_[Index(format)].loadFailed.push_back(std::move(handler));
}

void LocalAdMediation::AddDisplayFailedHandler(AdFormat format, AdDisplayFailedHandler handler) {
    Record("add_handler",
           {{"format", ToString(format)}, {"event", ToString(AdEvent::DisplayFailed)}});
    handlers_[Index(format)].displayFailed.push_back(std::move(handler));
}

void LocalAdMediation::AddRewardHandler(AdRewardHandler handler) {
    Record("add_handler", {{"format", ToString(AdFormat::Rewarded)},
                           {"event", ToString(AdEvent::RewardReceived)}});
    handlers_[Index(AdFormat::Rewarded)].reward.push_back(std::move(handler));
}

void LocalAdMediation::SetLocalExtraParameter(AdFormat format, const std::string& adUnitId,
                                              const std::string& key,
                                              const nlohmann::ordered_json& value) {
    // The parameter is only logged; no load or show reads it back.
    RecordFormat("set_local_extra_parameter", format, adUnitId, {{"key", key}, {"value", value}});
}

// The position argument is ignored and the log says bottom_center whatever the caller passes,
// which is where LocalAdScreen puts the views.
void LocalAdMediation::CreateAdView(AdFormat format, const std::string& adUnitId, AdViewPosition) {
    RecordFormat("create_ad_view", format, adUnitId, {{"position", "bottom_center"}});
    UnitState& unit = Unit(format, adUnitId);
    // Creating the same view again is logged but queues no second load, so it uses up no entry of
    // `fills`.
    if (unit.view) return;
    unit.view = true;
    // The delay is read now, but fill, error code, revenue and clicks are read when the outcome
    // runs, so a script changed in between still counts for this load.
    At(formatScript(format).loadDelay, [this, format, adUnitId] {
        if (!NextFill(format)) {
            FireLoadFailed(format, adUnitId, formatScript(format).loadErrorCode);
            return;
        }
        FireInfo(format, AdEvent::Loaded, adUnitId);
        // A revenue of 0 still reports a payment, of 0; only a negative one drops the event.
        if (formatScript(format).revenue >= 0) FireInfo(format, AdEvent::RevenuePaid, adUnitId);
        for (int i = 0; i < formatScript(format).clicks; ++i)
            FireInfo(format, AdEvent::Clicked, adUnitId);
    });
}

void LocalAdMediation::SetBannerBackgroundColor(const std::string& adUnitId,
                                                const glm::vec4& rgba) {
    RecordFormat("set_banner_background_color", AdFormat::Banner, adUnitId,
                 {{"rgba", {rgba.r, rgba.g, rgba.b, rgba.a}}});
}

void LocalAdMediation::ShowAdView(AdFormat format, const std::string& adUnitId) {
    RecordFormat("show_ad_view", format, adUnitId);
    UnitState& unit = Unit(format, adUnitId);
    // A unit without a view stays invisible, so CreateAdView has to come first. It need not have
    // loaded: `view` is set before the load outcome is known.
    unit.visible = unit.view;
    ShowViewOnScreen(format);
}

void LocalAdMediation::HideAdView(AdFormat format, const std::string& adUnitId) {
    RecordFormat("hide_ad_view", format, adUnitId);
    Unit(format, adUnitId).visible = false;
    ShowViewOnScreen(format);
}

bool LocalAdMediation::IsVisible(AdFormat format, const std::string& adUnitId) const {
    // A lookup with find, since Unit() would add an entry for an id that was only asked about.
    auto it = units_.find({format, adUnitId});
    return it != units_.end() && it->second.visible;
}

void LocalAdMediation::Load(AdFormat format, const std::string& adUnitId) {
    RecordFormat("load", format, adUnitId);
    if (!FullScreen(format)) return;
    // Each call queues its own outcome, so two loads of one unit give two results and take two
    // entries of `fills`.
    At(formatScript(format).loadDelay, [this, format, adUnitId] { LoadOutcome(format, adUnitId); });
}

// Settles one full-screen load. A failure leaves `ready` as it was, so an advertisement loaded
// earlier can still be shown.
void LocalAdMediation::LoadOutcome(AdFormat format, const std::string& adUnitId) {
    if (!NextFill(format)) {
        FireLoadFailed(format, adUnitId, formatScript(format).loadErrorCode);
        return;
    }
    // Set before the event fires, so that a Loaded handler that asks IsReady gets true.
    Unit(format, adUnitId).ready = true;
    FireInfo(format, AdEvent::Loaded, adUnitId);
}

bool LocalAdMediation::IsReady(AdFormat format, const std::string& adUnitId) const {
    auto it = units_.find({format, adUnitId});
    return it != units_.end() && it->second.ready;
}

void LocalAdMediation::Show(AdFormat format, const std::string& adUnitId) {
    RecordFormat("show", format, adUnitId);
    if (!FullScreen(format)) return;
    // Even with no delay the show waits for DeliverDue, so no handler runs inside the caller's
    // Show. Whether the unit is ready is judged then, not at this call.
    At(0.0, [this, format, adUnitId] { Display(format, adUnitId); });
}

// Plays one show from the queue: it either reports a display failure or marks the unit as showing,
// fires the impression's events and arranges the reward and the close.
void LocalAdMediation::Display(AdFormat format, const std::string& adUnitId) {
    UnitState& unit = Unit(format, adUnitId);
    const AdFormatScript& s = formatScript(format);
    // Tested before `ready`, so a second show during the first reports AlreadyShowing and does not
    // use up an advertisement loaded meanwhile.
    if (unit.showing) {
        FireDisplayFailed(format, adUnitId, static_cast<int>(AdErrorCode::AlreadyShowing));
        return;
    }
    if (!unit.ready) {
        FireDisplayFailed(format, adUnitId, static_cast<int>(AdErrorCode::NotReady));
        return;
    }
    // Used up before the scripted failure is tested, so a show that fails to display also needs a
    // new Load.
    unit.ready = false;
    if (s.displayFails) {
        FireDisplayFailed(format, adUnitId, static_cast<int>(AdErrorCode::DisplayFailed));
        return;
    }
    unit.showing = true;
    FireInfo(format, AdEvent::Displayed, adUnitId);
    if (s.revenue >= 0) FireInfo(format, AdEvent::RevenuePaid, adUnitId);
    for (int i = 0; i < s.clicks; ++i) FireInfo(format, AdEvent::Clicked, adUnitId);
    const bool rewarded = format == AdFormat::Rewarded;
    const AdFormatScript::Reward reward = s.reward;
    // Queued before the close or the close offer, which has the same delay. Displayed at 10 with 5
    // seconds on screen, both fall due at 15, and the lower sequence number lets the reward run
    // first.
    if (rewarded && reward == AdFormatScript::Reward::BeforeClose)
        At(s.timeOnScreen, [this, adUnitId] { FireReward(adUnitId); });
    const bool rewardAfter = rewarded && reward == AdFormatScript::Reward::AfterClose;
    // With no screen nobody can press a close control, so the close is timed here. Otherwise
    // ShowFullScreen waits for the press and calls Close from it.
    if (!screen_) {
        Close(format, adUnitId, rewardAfter, s.timeOnScreen);
        return;
    }
    ShowFullScreen(format, adUnitId, rewardAfter);
}

void LocalAdMediation::Close(AdFormat format, const std::string& adUnitId, bool rewardAfter,
                             double delay) {
    // `showing` is cleared before Hidden fires, so the unit is no longer showing when its handlers
    // run. From a press the delay is 0, which means the next delivery.
    At(delay, [this, format, adUnitId] {
        if (screen_) screen_->HideFullScreen();
        Unit(format, adUnitId).showing = false;
        FireInfo(format, AdEvent::Hidden, adUnitId);
    });
    // Same delay as the close but queued after it, so Hidden comes first and the reward second in
    // the same delivery.
    if (rewardAfter) At(delay, [this, adUnitId] { FireReward(adUnitId); });
}

// Only the handlers are called: a simulated Hidden or Loaded leaves the unit's `showing` and
// `ready` as they are. A reward goes to the rewarded handlers whatever `format` says.
void LocalAdMediation::Simulate(AdFormat format, AdEvent event, const std::string& adUnitId) {
    At(0.0, [this, format, event, adUnitId] {
        switch (event) {
            case AdEvent::LoadFailed:
                FireLoadFailed(format, adUnitId, formatScript(format).loadErrorCode);
                break;
            case AdEvent::DisplayFailed:
                FireDisplayFailed(format, adUnitId, static_cast<int>(AdErrorCode::DisplayFailed));
                break;
            case AdEvent::RewardReceived:
                FireReward(adUnitId);
                break;
            default:
                FireInfo(format, event, adUnitId);
        }
    });
}

// Gives the live script, which was copied from script_ at construction; changes made through this
// reference act on outcomes still waiting.
AdFormatScript& LocalAdMediation::formatScript(AdFormat format) {
    return formatScripts_[Index(format)];
}

size_t LocalAdMediation::handlerCount() const {
    size_t n = 0;
    for (const FormatHandlers& h : handlers_)
        n += h.info.size() + h.loadFailed.size() + h.displayFailed.size() + h.reward.size();
    return n;
}

LocalAdMediation::UnitState& LocalAdMediation::Unit(AdFormat format, const std::string& id) {
    // An unknown unit is added with every flag false, so callers need no separate registration.
    return units_[{format, id}];
}

AdInfo LocalAdMediation::InfoOf(AdFormat format, const std::string& adUnitId) const {
    const AdFormatScript& s = formatScripts_[Index(format)];
    // A negative revenue means no payment event, but other events still carry this record, so they
    // see 0 instead of, say, -1.
    return {adUnitId, ToString(format), s.networkName, "", std::max(0.0, s.revenue)};
}

// The queue belongs to the format, so its units share it. With fills {false, true} and fill true,
// the first outcome fails, the second fills and later ones fill too.
bool LocalAdMediation::NextFill(AdFormat format) {
    AdFormatScript& s = formatScript(format);
    if (s.fills.empty()) return s.fill;
    const bool fill = s.fills.front();
    s.fills.pop_front();
    return fill;
}

void LocalAdMediation::At(double delay, std::function<void()> run) {
    // A negative delay counts as 0, so nothing is due in the past. The sequence number keeps
    // outcomes with equal times in the order they were queued.
    due_.push_back({gameTime_() + std::max(0.0, delay), nextSeq_++, std::move(run)});
}

void LocalAdMediation::DeliverDue() {
    if (due_.empty()) return;
    // Frame steps of 0.1 s must add up to the delays they were asked for.
    constexpr double kEpsilon = 1e-6;
    const double now = gameTime_();
    std::vector<Due> ready;
    // Due entries leave due_ before any runs, because running them can call At and grow that
    // vector. What they add therefore waits for the next call, even with delay 0.
    std::erase_if(due_, [&](Due& d) {
        // Ten steps of 0.1 sum to 0.9999999999999999 in doubles; without the margin an outcome due
        // at 1.0 would slip to the next frame.
        if (now + kEpsilon < d.at) return false;
        ready.push_back(std::move(d));
        return true;
    });
    // Queue order is not time order: after a long frame, a delay of 1 queued behind a delay of 3
    // must still run first.
    std::stable_sort(ready.begin(), ready.end(), [](const Due& a, const Due& b) {
        return a.at < b.at || (a.at == b.at && a.seq < b.seq);
    });
    for (Due& d : ready) d.run();
}

void LocalAdMediation::FireInfo(AdFormat format, AdEvent event, const std::string& adUnitId) {
    // Built once from the script as it stands now, so all handlers of this event get the same
    // record.
    const AdInfo info = InfoOf(format, adUnitId);
    // A copy: a handler may register another.
    const auto handlers = handlers_[Index(format)].info;
    for (const auto& [e, handler] : handlers)
        if (e == event) handler(adUnitId, info);
}

void LocalAdMediation::FireLoadFailed(AdFormat format, const std::string& adUnitId, int code) {
    const AdError error{code, "no advertisement loaded"};
    const auto handlers = handlers_[Index(format)].loadFailed;
    for (const auto& handler : handlers) handler(adUnitId, error);
}

void LocalAdMediation::FireDisplayFailed(AdFormat format, const std::string& adUnitId, int code) {
    const AdError error{code, "the advertisement did not display"};
    const AdInfo info = InfoOf(format, adUnitId);
    const auto handlers = handlers_[Index(format)].displayFailed;
    for (const auto& handler : handlers) handler(adUnitId, error, info);
}

void LocalAdMediation::FireReward(const std::string& adUnitId) {
    // The reward takes no format: record and handlers are those of Rewarded, and the amount is
    // fixed at one "lens".
    const AdInfo info = InfoOf(AdFormat::Rewarded, adUnitId);
    const AdReward reward{"lens", 1};
    const auto handlers = handlers_[Index(AdFormat::Rewarded)].reward;
    for (const auto& handler : handlers) handler(adUnitId, reward, info);
}

}  // namespace Sdk
