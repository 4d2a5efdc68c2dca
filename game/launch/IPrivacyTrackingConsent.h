#pragma once
// Switches every SDK consent adapter at once (the consent toggle's way in).
namespace Zu::ZuL {

class IPrivacyTrackingConsent {
  public:
    virtual ~IPrivacyTrackingConsent() = default;
    virtual void OptIn() = 0;
    virtual void OptOut() = 0;
};

}  // namespace Zu::ZuL
