/*
 * Fills the dialog's labels and turns a button press into the answer WaitConsent returns. The
 * handlers only set two flags, which the waiting coroutine polls, so the two sides meet through
 * those flags alone. Labels left unbound are skipped.
 */
#include "game/launch/DefaultDialog.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Zu::ZuL {

ENGINE_REGISTER_COMPONENT(DefaultDialog, "Zu.ZuL.DefaultDialog");
ENGINE_REGISTER_OPERATION(DefaultDialog, "Zu.ZuL.DefaultDialog", OnAgree);
ENGINE_REGISTER_OPERATION(DefaultDialog, "Zu.ZuL.DefaultDialog", OnDisagree);

void DefaultDialog::BindFields(Engine::FieldReader& r) {
    r("_messageText", _messageText);
    r("_developerText", _developerText);
    r("_disagreeText", _disagreeText);
    r("_agreeText", _agreeText);
}

void DefaultDialog::SetText(const std::string& messageText, const std::string& developerText) {
    if (_messageText) _messageText->text = messageText;
    if (_developerText) _developerText->text = developerText;
    // In other languages the two button labels keep the text they have in the template.
    if (world().platform().systemLanguage != "Japanese") return;
    if (_disagreeText) _disagreeText->text = "同意しない";
    if (_agreeText) _agreeText->text = "同意する";
}

// The flag is tested before the first wait, so a press made earlier is answered without delay; it
// is not reset, so a later call returns at once as well.
Engine::Task<bool> DefaultDialog::WaitConsent() {
    while (!_isSelected) co_await Engine::WaitSeconds{0.1};
    co_return _isAgree;
}

void DefaultDialog::OnAgree() {
    _isSelected = true;
    _isAgree = true;
}

void DefaultDialog::OnDisagree() {
    _isSelected = true;
    _isAgree = false;
}

}  // namespace Zu::ZuL
