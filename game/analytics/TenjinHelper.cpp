/*
 * Logs custom events and store purchases, then forwards them to the attribution SDK under the key
 * read from AppConfigReader. Both purchase methods share one log format and one Send, and differ
 * in which store proofs they fill in. Logging comes first and depends only on the current World,
 * while sending depends only on the Services registry, so a log line does not prove that an event
 * went out.
 */
#include "game/analytics/TenjinHelper.h"

#include <sstream>

#include "engine/core/World.h"
#include "game/data/AppConfigReader.h"
#include "sdk/common/Services.h"

namespace VantorLib {

namespace {
constexpr const char* kMasked = "***";

void Log(const std::string& line) {
    if (Engine::World* world = Engine::World::Current()) world->log().Info(line);
}

// The purchase line with the store's proofs masked: they are secrets of the player's purchase.
std::string PurchaseLine(const std::string& productId, const std::string& currencyCode,
                         int quantity, double unitPrice) {
    std::ostringstream line;
    line << "TenjinManager ====> " << productId << "/" << currencyCode << "/" << quantity << "/"
         << unitPrice << "/" << kMasked << "/" << kMasked;
    return line.str();
}

// The API key is read only once a registry is found, so a run without services does not touch the
// configuration here.
void Send(const Sdk::PurchaseTransaction& purchase) {
    if (Sdk::Services* services = Sdk::Services::Current())
        services->attribution().Transaction(
            Marrowby::Data::AppConfigReader::Instance()->TenjinApiKey(), purchase);
}
}  // namespace

void TenjinHelper::SendEvent(const std::string& eventName) {
    Log("Tenjin == Send event:" + eventName);
    if (Sdk::Services* services = Sdk::Services::Current())
        services->attribution().SendEvent(
            Marrowby::Data::AppConfigReader::Instance()->TenjinApiKey(), eventName);
}

void TenjinHelper::CompletedAndroidPurchase(const std::string& productId,
                                            const std::string& currencyCode, int quantity,
                                            double unitPrice, const std::string& receipt,
                                            const std::string& signature) {
    Log(PurchaseLine(productId, currencyCode, quantity, unitPrice));
    // The fields are filled by position: the fifth is the transaction id, then receipt and
    // signature. The last three take plain strings, so swapping two of them would still compile
    // and send the wrong proof.
    Send({productId, currencyCode, quantity, unitPrice, std::nullopt, receipt, signature});
}

void TenjinHelper::CompletedIosPurchase(const std::string& productId,
                                        const std::string& currencyCode, int quantity,
                                        double unitPrice, const std::string& transactionId,
                                        const std::string& receipt) {
    Log(PurchaseLine(productId, currencyCode, quantity, unitPrice));
    // Here the transaction id fills the fifth field and the signature stays empty. PurchaseLine
    // receives neither the id nor the receipt, so they cannot slip into the log.
    Send({productId, currencyCode, quantity, unitPrice, transactionId, receipt, std::nullopt});
}

}  // namespace VantorLib
