#pragma once
// The consent dialog as the consent flow talks to it; a project may replace the dialog.
#include <string>

#include "engine/tasks/Task.h"

namespace Zu::ZuL {

class IDialog {
  public:
    virtual ~IDialog() = default;
    // Shows the message and the developer text (name and links, rich text).
    virtual void SetText(const std::string& messageText, const std::string& developerText) = 0;
    // Completes once the user has chosen; true for agree.
    virtual Engine::Task<bool> WaitConsent() = 0;
};

}  // namespace Zu::ZuL
