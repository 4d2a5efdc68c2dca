#pragma once
// The launch sequence: the launch URL parameter, the platform's tracking prompt where one is
// required, then the consent flow; then the completion callback. A step that fails is logged
// and the sequence goes on, so the launch always completes.
#include <functional>
#include <memory>

#include "game/launch/IAtt.h"
#include "game/launch/PrivacyTrackingConsent.h"

namespace Zu::ZuL {

class Launcher {
  public:
    Launcher(std::shared_ptr<ATT::IAtt> att,
             std::shared_ptr<PrivacyTrackingConsent> privacyTrackingConsent)
        : _att(std::move(att)), _privacyTrackingConsent(std::move(privacyTrackingConsent)) {}

    // Starts the sequence and returns; `onCompleted` runs once, on the main thread, at its end.
    void Initialize(std::function<void()> onCompleted);

  private:
    Engine::Task<void> Run(std::function<void()> onCompleted);
    Engine::Task<void> Initialize();
    void InstantiateUrlParameterHandler();

    std::shared_ptr<ATT::IAtt> _att;
    std::shared_ptr<PrivacyTrackingConsent> _privacyTrackingConsent;
};

}  // namespace Zu::ZuL
