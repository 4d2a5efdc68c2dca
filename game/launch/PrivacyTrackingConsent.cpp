/*
 * Decides whether tracking is approved and then starts the consent adapters with that answer.
 * Initialize takes the stored answer when the question is settled; otherwise RequestTracking
 * fetches a reply, ParseResponse reads it, and a message in it can bring up the dialog before the
 * result goes to the preferences. InitTools comes last, so the adapters begin with an answer that
 * has already been written. Create leaves the flow in a slot of the current world, where
 * Controller finds it later to pass OptIn and OptOut to the same adapters.
 */
#include "game/launch/PrivacyTrackingConsent.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/TextLayout.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"

namespace Zu::ZuL {

using Prefs = Kesh::PrivacyTrackingConsentPrefs;

namespace {

// The world's current flow, so two worlds (two tests) never share one.
struct ControllerSlot {
    explicit ControllerSlot(Engine::World&) {}
    // Shared ownership keeps the flow and its adapters alive after the launch code lets go of
    // them, until another Create replaces it.
    std::shared_ptr<PrivacyTrackingConsent> current;
};

// Unicode's white space: a message of no-break or ideographic spaces shows nothing either.
bool IsWhiteSpace(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

void Warn(const std::string& line) {
    if (Engine::World* world = Engine::World::Current()) world->log().Warning(line);
}

// One adapter's start; a failure is logged and ends only that adapter's part.
Engine::Task<void> Guarded(std::shared_ptr<Kesh::IPrivacyTrackingTool> tool, size_t index,
                           bool optIn) {
    // The call to Init is inside the try as well as the wait, so an exception thrown before the
    // first suspension is caught too. The by-value tool stays in the coroutine's frame and keeps
    // the adapter alive across the wait.
    try {
        Engine::Task<void> init = tool->Init(optIn);
        co_await init;
    } catch (const std::exception& e) {
        Warn("#ZuL : consent adapter " + std::to_string(index) + " failed to start: " + e.what());
    }
}

// Which way a request failed, for the run's report.
std::string FailureOf(const Engine::HttpResponse& r) {
    switch (r.error) {
        case Engine::HttpError::HttpStatus:
            return "the server answered " + std::to_string(r.status);
        case Engine::HttpError::Timeout:
            return "no reply in time";
        case Engine::HttpError::Cancelled:
            return "cancelled";
        case Engine::HttpError::Connection:
        case Engine::HttpError::None:
            break;
    }
    // Connection and None both end here: a response that is not ok but names no error still gets a
    // readable reason.
    return "no server answered (" + r.errorText + ")";
}

}  // namespace

bool PrivacyTrackingConsent::TrackingResponse::HasMessage() const {
    // NextCodePoint moves `at` past the character it returns, so the loop needs no step of its
    // own. An empty message never enters it and counts as no message.
    for (size_t at = 0; at < message.size();)
        if (!IsWhiteSpace(Engine::NextCodePoint(message, at))) return true;
    return false;
}

PrivacyTrackingConsent::PrivacyTrackingConsent(
    Tools tools, std::shared_ptr<const Kesh::PrivacyTrackingDeveloperInfo> info,
    Engine::TemplatePtr consentDialog)
    : _privacyTrackingTools(std::move(tools)),
      _dialogPresenter(std::move(consentDialog)),
      _developerInfo(std::move(info)) {}

std::shared_ptr<PrivacyTrackingConsent> PrivacyTrackingConsent::Create(
    Tools tools, std::shared_ptr<const Kesh::PrivacyTrackingDeveloperInfo> info,
    Engine::TemplatePtr consentDialog) {
    auto made = std::make_shared<PrivacyTrackingConsent>(std::move(tools), std::move(info),
                                                         std::move(consentDialog));
    // Without a current world the flow is still made and returned, but Controller() will not find
    // it.
    if (Engine::World* world = Engine::World::Current())
        world->service<ControllerSlot>().current = made;
    return made;
}

std::shared_ptr<IPrivacyTrackingConsent> PrivacyTrackingConsent::Controller() {
    Engine::World* world = Engine::World::Current();
    return world ? world->service<ControllerSlot>().current : nullptr;
}

void PrivacyTrackingConsent::OptIn() {
    for (auto& tool : _privacyTrackingTools) tool->OptIn();
}

void PrivacyTrackingConsent::OptOut() {
    for (auto& tool : _privacyTrackingTools) tool->OptOut();
}

std::optional<PrivacyTrackingConsent::TrackingResponse> PrivacyTrackingConsent::ParseResponse(
    const std::string& body) {
    // Exactly 65536 bytes still pass; one more is refused before any parsing. RequestTracking sets
    // the same limit on the transfer, while this test also covers a body handed in directly.
    if (body.size() > kMaxReplyBytes) {
        Warn("#ZuL : the tracking reply is over 64 KiB; taken as no message");
        return std::nullopt;
    }
    // With exceptions switched off, malformed text comes back as a discarded value, so bad input
    // takes the same logged path as a reply that is an array or a number.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Warn("#ZuL : the tracking reply is not a JSON object; taken as no message");
        return std::nullopt;
    }
    auto message = json.find("message");
    if (message == json.end() || !message->is_string()) {
        Warn("#ZuL : the tracking reply has no string \"message\"; taken as no message");
        return std::nullopt;
    }
    TrackingResponse r;
    // A missing or non-string field becomes an empty string, so a wrong type here, such as a
    // numeric postal_code, does not reject a reply whose message is usable.
    auto text = [&](const char* key) {
        auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    r.country_code = text("country_code");
    r.state_name = text("state_name");
    r.city_name = text("city_name");
    r.postal_code = text("postal_code");
    r.message = message->get<std::string>();
    return r;
}

Engine::Task<void> PrivacyTrackingConsent::Initialize(bool hasOptInDefaultValue,
                                                      bool optInDefaultValue) {
    bool optIn = optInDefaultValue;
    if (Prefs::ConsentDialogShown()) {
        // The stored answer replaces optInDefaultValue, even an imposed one, and neither request
        // nor dialog runs.
        optIn = Prefs::TrackingApproved();
        trackingOutcome_ = "not sent (answered before)";
    } else {
        // Becomes true when the dialog was answered, or when a default is imposed and the reply
        // has a message. Otherwise the answer is stored with the question left open, and the next
        // launch sends the request again.
        bool settled = false;
        Engine::Task<std::optional<std::string>> request = RequestTracking();
        std::optional<std::string> body = co_await request;
        std::optional<TrackingResponse> reply;
        if (body) reply = ParseResponse(*body);
        bool has = reply && reply->HasMessage();
        // The order of the tests matters, since each relies on the one before: no body is a
        // failure, a body of [] is an unreadable reply, and {"message":" "} parses but counts as
        // no message.
        trackingOutcome_ = !body    ? "failed: " + trackingFailure_
                           : !reply ? "unreadable reply"
                           : has    ? "message"
                                    : "no message";
        if (!hasOptInDefaultValue && has) {
            // Without developer information the message is shown as received, placeholders
            // included, and the links text is empty.
            std::string text =
                _developerInfo
                    ? _developerInfo->ApplyDeveloperInfoToDialogFormatText(reply->message)
                    : reply->message;
            std::string developerText =
                _developerInfo ? _developerInfo->GetDeveloperLinksText() : "";
            Engine::Task<std::optional<bool>> dialog =
                _dialogPresenter.ShowDialog(std::move(text), std::move(developerText));
            std::optional<bool> answer = co_await dialog;
            // No dialog could be shown: the default answer, and the question stays open.
            if (answer) optIn = *answer;
            settled = answer.has_value();
        } else {
            // Reached with an imposed default or without a message. For example, an imposed
            // opt-out plus a message settles the question as not approved without asking; a failed
            // request settles nothing.
            settled = has;
        }
        // Answer and flag in one: a kill never leaves the question settled on the default.
        if (settled)
            Prefs::SettleAnswer(optIn);
        else if (optIn)
            Prefs::ApproveTracking();
        else
            Prefs::DisapproveTracking();
    }
    Engine::Task<void> tools = InitTools(optIn);
    co_await tools;
}

Engine::Task<std::optional<std::string>> PrivacyTrackingConsent::RequestTracking() {
    Engine::World& world = Engine::detail::CurrentWorld();
    if (!_developerInfo) {
        trackingFailure_ = "no tracking address";
        co_return std::nullopt;
    }
    struct Outcome {
        bool done = false;
        bool tooLarge = false;
        std::optional<std::string> body;
        std::string failure;
    };
    // The callback holds its own reference to the outcome, so a reply that arrives after this
    // coroutine is gone still writes to live memory. The loop below looks at `done` every 0.1 s,
    // which can add about that much to the reply time.
    auto outcome = std::make_shared<Outcome>();
    // The limit stops the transfer as it arrives: a reply without end would otherwise be held in
    // memory whole before its size could be refused.
    Engine::RequestId id = world.http().Get(
        _developerInfo->TrackingUrl(), {}, TrackingRequestTimeOutSec,
        [outcome](const Engine::HttpResponse& r) {
            outcome->done = true;
            // The client reports an oversized transfer through its error text, so this comparison
            // has to use the same limit that is passed to Get.
            outcome->tooLarge = r.errorText == Engine::HttpClient::TooLargeText(kMaxReplyBytes);
            if (r.ok())
                outcome->body = r.body;
            else
                outcome->failure = FailureOf(r);
        },
        kMaxReplyBytes);
    while (!outcome->done) co_await Engine::WaitSeconds{0.1};
    (void)id;
    // Empty after a successful request; Initialize reads it only when no body came back.
    trackingFailure_ = outcome->failure;
    if (outcome->tooLarge) Warn("#ZuL : the tracking reply is over 64 KiB; taken as no message");
    co_return outcome->body;
}

Engine::Task<void> PrivacyTrackingConsent::InitTools(bool optIn) {
    // The starts are gathered first and awaited together, so the launch waits for the slowest
    // adapter, not for the sum of them. Guarded keeps one adapter's std::exception from ending the
    // wait for the others.
    std::vector<Engine::Task<void>> started;
    for (size_t i = 0; i < _privacyTrackingTools.size(); ++i)
        started.push_back(Guarded(_privacyTrackingTools[i], i, optIn));
    Engine::Task<void> all = Engine::WhenAll(std::move(started));
    co_await all;
}

}  // namespace Zu::ZuL
