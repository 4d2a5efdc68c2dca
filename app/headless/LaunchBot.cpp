/*
 * Follows the launch from three sides: log lines passing through a sink placed in front of the
 * existing one, the scene-loaded event, and a look at the consent objects before each frame. It
 * touches the dialog at most once. The first loaded scene other than the launch scene sets done_,
 * after which it reports nothing more.
 */
#include "app/headless/LaunchBot.h"

#include "app/run/RunStart.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/launch/DefaultDialog.h"
#include "game/launch/LaunchSettings.h"
#include "game/launch/PrivacyTrackingConsent.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"
#include "sdk/native_bridge/LocalNativeBridge.h"

namespace {

using Prefs = Zu::Kesh::PrivacyTrackingConsentPrefs;

// The two stored flags are read separately: with approval unset, the text is "not approved,
// question settled" or "not approved, question open", depending on the dialog flag.
std::string Answer() {
    return std::string(Prefs::TrackingApproved() ? "approved" : "not approved") +
           (Prefs::ConsentDialogShown() ? ", question settled" : ", question open");
}

}  // namespace

LaunchBot::LaunchBot(Engine::World& world, Sdk::Services& sdk, LaunchBotOptions options, Say say)
    : world_(world), options_(std::move(options)), say_(std::move(say)) {
    settings_ = PointLaunch(world_, sdk, options_.launchUrl, options_.trackingRoot);
    // The launch's own log lines tell which adapters switched and what the URL applied.
    previousSink_ = world_.log().sink;
    // The earlier sink gets each line first, so the run's own log output stays as it was.
    world_.log().sink = [this](const Engine::LogLine& l) {
        if (previousSink_) previousSink_(l);
        Heard(l.text);
    };
    loaded_ = world_.scenes().sceneLoaded().Subscribe(
        [this](const std::pair<Engine::Scene*, Engine::LoadSceneMode>& e) {
            if (done_ || e.first->name() == "Launch") return;
            done_ = true;
            say_("launch: stored answer " + Answer() + "; opening " + e.first->name());
        });
}

// The installed sink captures this, so the old one must be back before the object goes. A sink set
// after this bot's would be overwritten here unless it is removed first.
LaunchBot::~LaunchBot() { world_.log().sink = previousSink_; }

void LaunchBot::Heard(const std::string& line) {
    if (done_) return;
    // The prefixes differ by one space: "#ZuL: " opens the URL's answer, "#ZuL : " an adapter
    // line. The second is 7 characters long, which is what substr(7) cuts off.
    if (line == "#ZuL: Optout" || line == "#ZuL: Optin") {
        urlSettled_ = true;
        say_(std::string("launch: URL parameter applied: ") +
             (line == "#ZuL: Optout" ? "opt-out" : "opt-in"));
    } else if (line.starts_with("#ZuL : ") && line.find("Opt") != std::string::npos)
        say_("launch: adapter " + line.substr(7));
}

void LaunchBot::BeforeFrame() {
    if (done_) return;
    if (!outcomeSaid_) {
        auto consent = std::dynamic_pointer_cast<Zu::ZuL::PrivacyTrackingConsent>(
            Zu::ZuL::PrivacyTrackingConsent::Controller());
        if (consent && !consent->trackingOutcome().empty()) {
            outcomeSaid_ = true;
            // The flow reads only the stored flag, which the URL has just set.
            const bool byUrl =
                urlSettled_ && consent->trackingOutcome() == "not sent (answered before)";
            say_("launch: tracking request " +
                 (byUrl ? "not sent (the launch URL answered the question)"
                        : consent->trackingOutcome()));
        }
    }
    auto* dialog = world_.FindFirstObjectByType<Zu::ZuL::DefaultDialog>();
    if (!dialog || pressed_) return;
    if (!dialogSeen_) {
        dialogSeen_ = true;
        say_("launch: consent dialog shown");
        return;  // touches go in once it has been drawn
    }
    // Any consent text other than "disagree" touches Agree.
    const char* button = options_.consent == "disagree" ? "Frame/Disagree" : "Frame/Agree";
    Engine::GameObject* target = dialog->gameObject().FindChild(button);
    auto* rect = target ? target->GetComponent<Engine::RectTransform>() : nullptr;
    // pressed_ is still false here, so a button that cannot be found is looked for again on the
    // next frame.
    if (!rect) return;
    glm::vec2 at = rect->screenPosition();
    auto& input = Engine::Input::Of(world_);
    input.Inject(90, Engine::TouchPhase::Began, at);
    input.Inject(90, Engine::TouchPhase::Ended, at);
    pressed_ = true;
    say_("launch: pressed " + std::string(options_.consent == "disagree" ? "disagree" : "agree"));
}
