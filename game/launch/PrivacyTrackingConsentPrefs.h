#pragma once
// The installation's consent state, two integers in the engine's preference store: whether
// tracking is approved (absent: approved) and whether the consent question is settled (absent:
// not). The only code that touches the two keys; every write is saved at once.
namespace Zu::Kesh {

class PrivacyTrackingConsentPrefs {
  public:
    static constexpr const char* TrackingApprovedPlayerPrefsKey =
        "57a7125d7d5249b5aa7c1d724b02eaeb";
    static constexpr const char* ConsentDialogShownPlayerPrefsKey =
        "679881c151864ffaa8fd30e091aeebdb";

    PrivacyTrackingConsentPrefs() = delete;

    // True when the stored answer is 1 (absent reads as 1); any other number reads false.
    static bool TrackingApproved();
    // Stores 1 under the approved key and saves the store.
    static void ApproveTracking();
    // Stores 0 under the approved key and saves the store.
    static void DisapproveTracking();
    // True when the settled flag is 1 (absent reads as 0).
    static bool ConsentDialogShown();
    // Stores 1 under the settled key and saves the store. Nothing ever writes 0 there.
    static void ActivateConsentDialogShown();
    // Approves or disapproves tracking, then marks the question settled, as one transaction of
    // the store: a kill never leaves the question settled without its answer.
    static void SettleAnswer(bool approved);
};

}  // namespace Zu::Kesh
