#pragma once
// The install-attribution SDK played locally: every call goes to the event log, with the API key,
// receipts, signatures and transaction ids masked. Nothing is timed, so there is nothing to script.
#include <string>
#include <vector>

#include "sdk/attribution/Attribution.h"
#include "sdk/common/EventLog.h"

namespace Sdk {

class LocalAttribution : public Attribution {
  public:
    static constexpr const char* kName = "attribution";

    // Records to `log`, which must outlive this.
    explicit LocalAttribution(EventLog& log) : log_(log) {}

    void OptIn(const std::string& apiKey) override;
    void OptOut(const std::string& apiKey) override;
    void SetAppStoreType(const std::string& apiKey, AppStoreType store) override;
    void Connect(const std::string& apiKey) override;
    void SubscribeAdImpressions(const std::string& apiKey) override;
    void SendEvent(const std::string& apiKey, const std::string& eventName) override;
    void Transaction(const std::string& apiKey, const PurchaseTransaction& purchase) override;

  private:
    void Record(std::string_view call, const std::string& apiKey, std::vector<LogArg> args = {});

    EventLog& log_;
};

}  // namespace Sdk
