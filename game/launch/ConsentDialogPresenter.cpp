/*
 * Builds the dialog from its template, finds the IDialog on the copy's root, hands it the texts
 * and waits for the choice. The failures handled here end in an empty optional rather than false,
 * so a caller can tell a missing answer from a refusal.
 */
#include "game/launch/ConsentDialogPresenter.h"

#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"
#include "game/launch/IDialog.h"

namespace Zu::ZuL {
namespace {

// IDialog is not itself a component type, so each component on the root is cast in turn; the first
// match wins.
IDialog* DialogOn(Engine::GameObject* root) {
    for (Engine::Component* c : root->GetComponents<Engine::Component>())
        if (auto* dialog = dynamic_cast<IDialog*>(c)) return dialog;
    return nullptr;
}

}  // namespace

// The texts are taken by value so that the coroutine owns them however long it stays suspended.
Engine::Task<std::optional<bool>> ConsentDialogPresenter::ShowDialog(std::string text,
                                                                     std::string developerText) {
    Engine::World& world = Engine::detail::CurrentWorld();
    IDialog* dialog = nullptr;
    try {
        if (_consentDialogPrefab)
            dialog = DialogOn(Engine::Instantiate(world, *_consentDialogPrefab));
    } catch (const Engine::ContentError& e) {
        world.log().Error(std::string("#ZuL : the consent dialog could not be built: ") + e.what());
        co_return std::nullopt;
    }
    // An unset template skips the build and ends here too, with dialog still null.
    if (!dialog) {
        world.log().Error("#ZuL : the consent dialog template has no IDialog on its root");
        co_return std::nullopt;
    }
    dialog->SetText(text, developerText);
    Engine::Task<bool> consent = dialog->WaitConsent();
    bool agreed = co_await consent;
    co_return agreed;
}

}  // namespace Zu::ZuL
