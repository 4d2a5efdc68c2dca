#pragma once
// Shows the consent dialog: a copy of the template in the active scene, talked to through the
// IDialog on its root. The copy stays until its scene is unloaded.
#include <optional>
#include <string>

#include "engine/scene/Resources.h"
#include "engine/tasks/Task.h"

namespace Zu::ZuL {

class ConsentDialogPresenter {
  public:
    explicit ConsentDialogPresenter(Engine::TemplatePtr consentDialogPrefab)
        : _consentDialogPrefab(std::move(consentDialogPrefab)) {}

    // Shows the texts and completes with the choice (true for agree); none, after one log line,
    // when the template is missing, cannot be built or has no IDialog on its root.
    Engine::Task<std::optional<bool>> ShowDialog(std::string text, std::string developerText);

  private:
    Engine::TemplatePtr _consentDialogPrefab;
};

}  // namespace Zu::ZuL
