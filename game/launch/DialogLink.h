#pragma once
// On the developer-links label: a tap on a link opens its id (the URL) in the browser; a tap
// between links does nothing.
#include "engine/ui/PointerClickHandler.h"

namespace Zu::ZuL {

class DialogLink : public Engine::PointerClickHandler {
  protected:
    void OnPointerClick(const Engine::PointerEvent& e) override;
};

}  // namespace Zu::ZuL
