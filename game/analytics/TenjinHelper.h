#pragma once
// Custom and purchase events of the install-attribution SDK, sent to the instance of the build's
// attribution key. Receipts, signatures and transaction ids never reach the log.
#include <string>

namespace VantorLib {

class TenjinHelper {
  public:
    // Logs "Tenjin == Send event:" + `eventName`, then sends the custom event.
    static void SendEvent(const std::string& eventName);
    // A Google Play purchase: no transaction id, with the receipt and its signature.
    static void CompletedAndroidPurchase(const std::string& productId,
                                         const std::string& currencyCode, int quantity,
                                         double unitPrice, const std::string& receipt,
                                         const std::string& signature);
    // An App Store purchase: with the transaction id and the receipt, no signature.
    static void CompletedIosPurchase(const std::string& productId, const std::string& currencyCode,
                                     int quantity, double unitPrice,
                                     const std::string& transactionId, const std::string& receipt);
};

}  // namespace VantorLib
