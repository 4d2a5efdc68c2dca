#pragma once
// A button on its own object that opens `link` (the privacy policy) in the browser.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

class PrivacyLink : public Engine::Component {
  public:
    void BindFields(Engine::FieldReader& r) override;

  protected:
    void Start() override;

  private:
    void OpenPrivacyLink();

    std::string link;
    Engine::Ref<Engine::Button> privacyBtn;
};
