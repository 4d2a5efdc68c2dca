/*
 * Keeps the toggle's three objects in step with the stored consent and turns a tap into a change
 * of it. Start and each pause or resume go through OnCheckDisplay, which reads the prefs afresh,
 * so no copy of the answer is held here. A tap goes the other way: prefs first, then the shared
 * consent controller, then the drawing again.
 */
#include "game/launch/ApproveTrackingButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/launch/PrivacyTrackingConsent.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"

namespace Zu::ZuL {

ENGINE_REGISTER_COMPONENT(ApproveTrackingButton, "Zu.ZuL.ApproveTrackingButton");
ENGINE_REGISTER_OPERATION(ApproveTrackingButton, "Zu.ZuL.ApproveTrackingButton", OnClick);

using Prefs = Kesh::PrivacyTrackingConsentPrefs;

void ApproveTrackingButton::BindFields(Engine::FieldReader& r) {
    r("_toggleObject", _toggleObject);
    r("_btnOnObject", _btnOnObject);
    r("_btnOffObject", _btnOffObject);
}

void ApproveTrackingButton::Start() { OnCheckDisplay(); }

void ApproveTrackingButton::OnApplicationPause(bool) { OnCheckDisplay(); }

void ApproveTrackingButton::OnCheckDisplay() {
    if (Prefs::ConsentDialogShown()) {
        if (_toggleObject) _toggleObject->SetActive(true);
        DrawToggle();
    } else if (_toggleObject) {
        _toggleObject->SetActive(false);
    }
}

// With both objects bound, exactly one ends up active: an approved answer shows _btnOnObject and
// hides _btnOffObject, a refusal the reverse.
void ApproveTrackingButton::DrawToggle() {
    bool approved = Prefs::TrackingApproved();
    if (_btnOnObject) _btnOnObject->SetActive(approved);
    if (_btnOffObject) _btnOffObject->SetActive(!approved);
}

void ApproveTrackingButton::OnClick() {
    auto controller = PrivacyTrackingConsent::Controller();
    // Tested before the prefs are touched, so a tap without a controller changes neither the
    // stored answer nor the adapters.
    if (!controller) {
        world().log().Error("PrivacyTrackingConsent is null");
        return;
    }
    if (Prefs::TrackingApproved()) {
        Prefs::DisapproveTracking();
        controller->OptOut();
    } else {
        Prefs::ApproveTracking();
        controller->OptIn();
    }
    DrawToggle();
}

}  // namespace Zu::ZuL
