#pragma once
// The native bridge played locally: each known class and static method answers a scripted text
// or fails; every open, call and release goes to the event log (the answers themselves are not
// written: they may carry what the app was opened with).
#include <map>
#include <set>
#include <string>

#include "sdk/common/EventLog.h"
#include "sdk/native_bridge/NativeBridge.h"

namespace Sdk {

struct NativeBridgeScript {
    static constexpr const char* kUrlHandlerClass = "zu.kesh.url.parameter.Handler";
    static constexpr const char* kUrlHandlerMethod = "GetUrlParameter";

    // What each "class#method" returns; the launch-URL method answers "" unless told otherwise.
    std::map<std::string, std::string> results{
        {std::string(kUrlHandlerClass) + "#" + kUrlHandlerMethod, ""}};
    // "class#method" entries whose call throws, and classes that cannot be opened.
    std::set<std::string> failingCalls;
    std::set<std::string> missingClasses;

    // Sets what the launch-URL method answers.
    void SetLaunchUrlText(std::string text) {
        results[std::string(kUrlHandlerClass) + "#" + kUrlHandlerMethod] = std::move(text);
    }
};

class LocalNativeBridge : public NativeBridge {
  public:
    static constexpr const char* kName = "native_bridge";

    // Records to `log`, which must outlive this and every class it opens.
    explicit LocalNativeBridge(EventLog& log, NativeBridgeScript script = {})
        : log_(log), script_(std::move(script)) {}

    std::unique_ptr<NativeClass> OpenClass(const std::string& className) override;

    // The script, which a test may change between calls (a new launch URL on a resume).
    NativeBridgeScript& script() { return script_; }
    // Classes opened and not yet released.
    int openClasses() const { return open_; }

  private:
    friend class LocalNativeClass;
    EventLog& log_;
    NativeBridgeScript script_;
    int open_ = 0;
};

}  // namespace Sdk
