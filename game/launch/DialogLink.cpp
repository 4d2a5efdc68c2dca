#include "game/launch/DialogLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RichLabel.h"

namespace Zu::ZuL {

ENGINE_REGISTER_COMPONENT(DialogLink, "Zu.ZuL.DialogLink");

void DialogLink::OnPointerClick(const Engine::PointerEvent&) {
    auto* label = gameObject().GetComponent<Engine::RichLabel>();
    if (!label) return;
    // Canvases map one to one to the screen, so the canvas camera leaves the point as it is.
    int index = label->FindIntersectingLink(Engine::Input::Of(world()).pointerPosition());
    if (index == -1) return;
    world().platform().OpenURL(label->parsed().links.at(static_cast<size_t>(index)).id);
}

}  // namespace Zu::ZuL
