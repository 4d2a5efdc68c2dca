/*
 * Forwards a click with the current pointer position and finger id -1.
 */
#include "engine/ui/PointerClickHandler.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

void PointerClickHandler::OnClick() { OnPointerClick({-1, Input::Of(world()).pointerPosition()}); }

}  // namespace Engine
