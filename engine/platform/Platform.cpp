/*
 * Records every requested link, then lets it reach the sink only past the policy and a per-link
 * repeat limit.
 */
#include "engine/platform/Platform.h"

#include "engine/core/World.h"
#include "engine/platform/LinkPolicy.h"

namespace Engine {

void Platform::OpenURL(const std::string& url) {
    openedUrls.push_back(url);
    if (!world_) return;
    if (!IsOpenableLink(url)) {
        // The address itself may carry anything; only its length goes to the log.
        world_->log().Warning("link refused: not a plain http or https address of at most " +
                              std::to_string(kMaxLinkBytes / 1024) + " KiB (" +
                              std::to_string(url.size()) + " bytes)");
        return;
    }
    const double now = world_->realtimeSinceStartup();
    // Expired entries go first, so the emplace below fails only for a link stored under a second
    // ago.
    std::erase_if(lastOpened_,
                  [now](const auto& link) { return now - link.second >= kLinkRepeatSeconds; });
    // The time is stored before Open, so a failed open holds back repeats too.
    if (!lastOpened_.emplace(url, now).second) return;
    if (linkSink_ && !linkSink_->Open(url))
        world_->log().Warning("link could not be opened in the browser");
}

}  // namespace Engine
