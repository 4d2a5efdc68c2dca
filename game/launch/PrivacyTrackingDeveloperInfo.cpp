/*
 * Builds the tracking address and the consent dialog's texts from the developer fields that
 * BindFields loads. Both rest on ReplaceAll, which fills placeholders in the root address and in
 * the dialog formats.
 */
#include "game/launch/PrivacyTrackingDeveloperInfo.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/config/RequestDataManager.h"
#include "game/launch/LaunchSettings.h"

namespace Zu::Kesh {

ENGINE_REGISTER_ASSET(PrivacyTrackingDeveloperInfo, "Zu.Kesh.PrivacyTrackingDeveloperInfo");

namespace {

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains its own
    // placeholder cannot loop forever. `from` must not be empty, because an empty string matches
    // at every position.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

void PrivacyTrackingDeveloperInfo::BindFields(Engine::FieldReader& r) {
    r("_name", _name);
    r("_domain", _domain);
    r("_privacyPolicyUrl", _privacyPolicyUrl);
    r("_termsOfServiceUrl", _termsOfServiceUrl);
}

std::string PrivacyTrackingDeveloperInfo::TrackingUrl() const {
    Engine::World* world = Engine::World::Current();
    std::string root = LaunchSettings::kDefaultTrackingRoot;
    // With no world or no settings the default root is used silently; an unusable root in the
    // settings is logged as an error first.
    if (auto settings = world ? LaunchSettings::Load(*world) : nullptr) {
        if (LaunchSettings::IsUsableRoot(settings->trackingRoot))
            root = settings->trackingRoot;
        else
            world->log().Error("Launch settings: trackingRoot is not an http(s) root; using " +
                               root);
    }
    ReplaceAll(root, "{0}", _domain);
    // The request goes out at the start, when the engine's own time is still 0 at every launch.
    const int millis = App::Core::Manager::RequestDataManager::LocalNow().millisecond;
    // The number is not padded: 7 ms gives nocache=7.
    return root + "/apps/tracking/?nocache=" + std::to_string(millis);
}

std::string PrivacyTrackingDeveloperInfo::DebugTrackingUrl() const {
    return TrackingUrl() + "&debug_area=FR";
}

std::string PrivacyTrackingDeveloperInfo::ApplyDeveloperInfoToDialogFormatText(
    const std::string& format) const {
    std::string s = format;
    // The order shows when a value contains a placeholder: a name holding %P_LINK% has it filled
    // by the next step, while a policy link holding %D_NAME% keeps it as text.
    ReplaceAll(s, NameSpecifier, _name);
    ReplaceAll(s, PrivacyPolicyUrlSpecifier, _privacyPolicyUrl);
    ReplaceAll(s, TermsOfServiceUrlSpecifier, _termsOfServiceUrl);
    return s;
}

std::string PrivacyTrackingDeveloperInfo::GetDeveloperLinksText() const {
    return ApplyDeveloperInfoToDialogFormatText(DeveloperLinksFormat);
}

}  // namespace Zu::Kesh
