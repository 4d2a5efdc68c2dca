/*
 * Turns each attribution call into one event-log entry and does nothing more: no state is kept
 * between calls, so no order of calls is enforced. Each method passes its arguments to Record,
 * which adds the API key and writes to the shared log.
 */
#include "sdk/attribution/LocalAttribution.h"

#include <nlohmann/json.hpp>

namespace Sdk {

void LocalAttribution::OptIn(const std::string& apiKey) { Record("opt_in", apiKey); }

void LocalAttribution::OptOut(const std::string& apiKey) { Record("opt_out", apiKey); }

void LocalAttribution::SetAppStoreType(const std::string& apiKey, AppStoreType store) {
    const char* name = store == AppStoreType::GooglePlay ? "google_play" : "?";
    Record("set_app_store_type", apiKey, {{"store", name}});
}

void LocalAttribution::Connect(const std::string& apiKey) { Record("connect", apiKey); }

void LocalAttribution::SubscribeAdImpressions(const std::string& apiKey) {
    Record("subscribe_ad_impressions", apiKey);
}

void LocalAttribution::SendEvent(const std::string& apiKey, const std::string& eventName) {
    Record("send_event", apiKey, {{"event_name", eventName}});
}

void LocalAttribution::Transaction(const std::string& apiKey, const PurchaseTransaction& p) {
    auto optional = [](const std::optional<std::string>& v) {
        // A missing value becomes JSON null, which the log writes as null because it masks only
        // secrets that have a value. A purchase without a signature therefore shows null, and one
        // with a signature shows "***".
        return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json();
    };
    Record("transaction", apiKey,
           {{"product_id", p.productId},
            {"currency_code", p.currencyCode},
            {"quantity", p.quantity},
            {"unit_price", p.unitPrice},
            Secret("transaction_id", optional(p.transactionId)),
            Secret("receipt", p.receipt),
            Secret("signature", optional(p.signature))});
}

void LocalAttribution::Record(std::string_view call, const std::string& apiKey,
                              std::vector<LogArg> args) {
    // The key goes in front of the call's own arguments. It is masked, so entries for different
    // keys look the same in the log.
    args.insert(args.begin(), Secret("api_key", apiKey));
    log_.Record(kName, call, args);
}

}  // namespace Sdk
