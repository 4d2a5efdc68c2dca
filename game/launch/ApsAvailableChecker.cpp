/*
 * Negates the stored consent flag at each call, so nothing is cached here.
 */
#include "game/launch/ApsAvailableChecker.h"

#include "game/launch/PrivacyTrackingConsentPrefs.h"

namespace Zu::Kesh {

bool ApsAvailableChecker::Available() { return !PrivacyTrackingConsentPrefs::ConsentDialogShown(); }

}  // namespace Zu::Kesh
