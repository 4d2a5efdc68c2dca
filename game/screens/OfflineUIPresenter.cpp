#include "game/screens/OfflineUIPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"

namespace Marrowby::UI {

ENGINE_REGISTER_COMPONENT(OfflineUIPresenter, "Marrowby.UI.OfflineUIPresenter");

void OfflineUIPresenter::Show() { gameObject().SetActive(true); }

void OfflineUIPresenter::Hide() { gameObject().SetActive(false); }

void OfflineUIPresenter::OnOk() { _onCloseSubject.OnNext({}); }

}  // namespace Marrowby::UI
