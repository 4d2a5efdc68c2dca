#pragma once
// On the developer-links label: a tap on a link opens its id (the URL) in the browser; a tap
// between links does nothing. The link is the one under the pointer when the click is handled,
// not where the event says it was.
#include "engine/ui/PointerClickHandler.h"

namespace Zu::ZuL {

class DialogLink : public Engine::PointerClickHandler {
  public:
    // The event system's click; the event's own position is not used.
    void OnPointerClick(const Engine::PointerEvent& e) override;
};

}  // namespace Zu::ZuL
