#pragma once
// The social SDK as the game sees it, with the data-processing options of its ad network.
#include <functional>
#include <string>
#include <vector>

namespace Sdk {

class Social {
  public:
    virtual ~Social() = default;

    // Whether initialisation has completed.
    virtual bool IsInitialized() const = 0;
    // Starts the SDK; `onInitComplete` (may be empty) runs once it has, from Update(), never
    // within this call. A call while starting adds its callback; after the start it runs next
    // Update.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    // Switches the SDK's automatic logging of app events.
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    // Sends the app-activation event.
    virtual void ActivateApp() = 0;
    // The ad network's data-processing options: an empty list for none, or e.g. {"LDU"} with a
    // country and state code (0 and 0: let the network find them).
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options) = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                          int state) = 0;

    // Delivers the SDK's own callbacks that have come due; the host calls it once a frame.
    virtual void Update() {}
};

}  // namespace Sdk
