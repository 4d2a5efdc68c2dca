#pragma once
// The install-attribution SDK as the game sees it. The SDK keeps one instance per API key, so
// every call names the key of the instance it goes to.
#include <optional>
#include <string>

namespace Sdk {

// The store the app was installed from; the game only ships on Google Play.
enum class AppStoreType { GooglePlay };

struct PurchaseTransaction {
    std::string productId;
    std::string currencyCode;
    int quantity = 0;
    double unitPrice = 0;
    std::optional<std::string> transactionId;  // the iOS store's; none on Android
    std::string receipt;
    std::optional<std::string> signature;  // Google Play's; none on iOS
};

class Attribution {
  public:
    virtual ~Attribution() = default;

    // Consent given: the instance may collect and send.
    virtual void OptIn(const std::string& apiKey) = 0;
    // Consent refused: the instance collects nothing.
    virtual void OptOut(const std::string& apiKey) = 0;
    // Tells the instance which store the app came from; set before Connect.
    virtual void SetAppStoreType(const std::string& apiKey, AppStoreType store) = 0;
    // Reports the session start (and the install on a first start).
    virtual void Connect(const std::string& apiKey) = 0;
    // Lets the instance take impression-level ad revenue from the ad-mediation SDK by itself.
    virtual void SubscribeAdImpressions(const std::string& apiKey) = 0;
    // One custom event, e.g. "tutorial_done".
    virtual void SendEvent(const std::string& apiKey, const std::string& eventName) = 0;
    // One store purchase.
    virtual void Transaction(const std::string& apiKey, const PurchaseTransaction& purchase) = 0;
};

}  // namespace Sdk
