/*
 * Answers native static calls from a table keyed by "class#method". OpenClass hands out a handle
 * that refers back to the bridge, reads its script at the time of the call and lowers the open
 * count when destroyed, so the bridge must outlive its handles.
 */
#include "sdk/native_bridge/LocalNativeBridge.h"

#include <nlohmann/json.hpp>

namespace Sdk {

class LocalNativeClass : public NativeClass {
  public:
    LocalNativeClass(LocalNativeBridge& bridge, std::string name)
        : bridge_(bridge), name_(std::move(name)) {
        ++bridge_.open_;
    }
    ~LocalNativeClass() override {
        --bridge_.open_;
        bridge_.log_.Record(LocalNativeBridge::kName, "release", {{"class", name_}});
    }

    std::string CallStaticString(const std::string& method) override {
        bridge_.log_.Record(LocalNativeBridge::kName, "call_static",
                            {{"class", name_}, {"method", method}});
        const std::string key = name_ + "#" + method;
        // Checked before the results, so a call listed in both throws. The attempt is already in
        // the log by then.
        if (bridge_.script_.failingCalls.count(key))
            throw NativeCallError("native call failed: " + key);
        auto it = bridge_.script_.results.find(key);
        if (it == bridge_.script_.results.end()) throw NativeCallError("no such method: " + key);
        return it->second;
    }

  private:
    LocalNativeBridge& bridge_;
    std::string name_;
};

std::unique_ptr<NativeClass> LocalNativeBridge::OpenClass(const std::string& className) {
    log_.Record(kName, "open_class", {{"class", className}});
    // Classes not listed as missing do open, even with no scripted results; the error then comes
    // from the call.
    if (script_.missingClasses.count(className))
        throw NativeCallError("no such class: " + className);
    return std::make_unique<LocalNativeClass>(*this, className);
}

}  // namespace Sdk
