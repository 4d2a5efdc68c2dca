#pragma once
// The consent flow, once per launch: the stored answer when the question is settled; otherwise
// the tracking endpoint's reply decides whether the dialog asks, and the answer (chosen or the
// default) is stored. Then every adapter starts with it. The object lives on for the toggle as
// the current world's Controller().
//
// A reply that is not a JSON object with a string "message", or is over 64 KiB, is logged once
// (without its body) and handled as a blank message; a failed request stays silent.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "game/launch/ConsentDialogPresenter.h"
#include "game/launch/IPrivacyTrackingConsent.h"
#include "game/launch/IPrivacyTrackingTool.h"
#include "game/launch/PrivacyTrackingDeveloperInfo.h"

namespace Zu::ZuL {

class PrivacyTrackingConsent : public IPrivacyTrackingConsent {
  public:
    static constexpr int TrackingRequestTimeOutSec = 3;
    static constexpr size_t kMaxReplyBytes = size_t{64} * 1024;

    using Tools = std::vector<std::shared_ptr<Kesh::IPrivacyTrackingTool>>;

    // The endpoint's reply; only `message` is used.
    struct TrackingResponse {
        std::string country_code, state_name, city_name, postal_code, message;
        // Whether `message` holds anything but Unicode white space.
        bool HasMessage() const;
    };

    // Makes the flow and publishes it as the current world's Controller().
    static std::shared_ptr<PrivacyTrackingConsent> Create(
        Tools privacyTrackingTools, std::shared_ptr<const Kesh::PrivacyTrackingDeveloperInfo> info,
        Engine::TemplatePtr consentDialog);
    // The most recently made flow of the current world; null when none (no launch ran).
    static std::shared_ptr<IPrivacyTrackingConsent> Controller();

    // The flow (see above). `hasOptInDefaultValue`: a default is imposed and no dialog shows;
    // `optInDefaultValue`: the answer when no dialog decides.
    Engine::Task<void> Initialize(bool hasOptInDefaultValue, bool optInDefaultValue);
    // OptIn() / OptOut() of every adapter in order; the stored answer is the caller's.
    void OptIn() override;
    void OptOut() override;

    // How this launch's tracking request went, for the run's report: "" before it ended, then
    // "not sent (answered before)", "message", "no message", "unreadable reply" or "failed: "
    // and how ("the server answered 503", "no reply in time", "no server answered (...)").
    const std::string& trackingOutcome() const { return trackingOutcome_; }

    // The reply read as a TrackingResponse; none (after one log line) when it is not one.
    static std::optional<TrackingResponse> ParseResponse(const std::string& body);

    PrivacyTrackingConsent(Tools tools,
                           std::shared_ptr<const Kesh::PrivacyTrackingDeveloperInfo> info,
                           Engine::TemplatePtr consentDialog);

  private:
    // The reply body of the tracking request; none when it failed or timed out.
    Engine::Task<std::optional<std::string>> RequestTracking();
    Engine::Task<void> InitTools(bool optIn);

    Tools _privacyTrackingTools;
    ConsentDialogPresenter _dialogPresenter;
    std::shared_ptr<const Kesh::PrivacyTrackingDeveloperInfo> _developerInfo;
    std::string trackingOutcome_;
    std::string trackingFailure_;  // how the last request failed
};

}  // namespace Zu::ZuL
