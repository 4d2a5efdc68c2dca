#pragma once
// The game's consent dialog, on the root of the dialog template: two texts and the agree and
// disagree buttons (bound in the template to OnAgree and OnDisagree). Answers once; the value
// counted is the last press before the 0.1 s wait notices one.
#include "engine/core/Handle.h"
#include "engine/ui/RichLabel.h"
#include "game/launch/IDialog.h"

namespace Zu::ZuL {

class DefaultDialog : public Engine::Component, public IDialog {
  public:
    void SetText(const std::string& messageText, const std::string& developerText) override;
    Engine::Task<bool> WaitConsent() override;
    // Button handlers.
    void OnAgree();
    void OnDisagree();

    void BindFields(Engine::FieldReader& r) override;

  private:
    bool _isSelected = false;
    bool _isAgree = false;
    Engine::Ref<Engine::RichLabel> _messageText;
    Engine::Ref<Engine::RichLabel> _developerText;
    Engine::Ref<Engine::Label> _disagreeText;
    Engine::Ref<Engine::Label> _agreeText;
};

}  // namespace Zu::ZuL
