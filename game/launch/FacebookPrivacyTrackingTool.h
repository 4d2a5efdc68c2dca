#pragma once
// Consent adapter of the social SDK and its ad network. Init does not wait for the SDK: when it
// starts later, the answer given last (by Init or the toggle since) is applied, then the
// app-activation event is sent.
#include <memory>

#include "game/launch/IPrivacyTrackingTool.h"

namespace Zu::Kesh {

class FacebookPrivacyTrackingTool : public IPrivacyTrackingTool {
  public:
    Engine::Task<void> Init(bool isOptIn) override;
    void OptIn() override;
    void OptOut() override;

  private:
    void Opt(bool isOptIn);
    // The latest answer, shared with a start callback that may outlive this adapter.
    std::shared_ptr<bool> latest_ = std::make_shared<bool>(true);
};

}  // namespace Zu::Kesh
