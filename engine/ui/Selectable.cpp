/*
 * Lets a click through only while the widget is interactable, and binds the fields its subclasses
 * share.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/FieldReader.h"

namespace Engine {

void Selectable::Click() {
    if (IsInteractable()) OnClick();
}

void Selectable::BindSelectableFields(FieldReader& r) {
    r("interactable", interactable);
    r("pressedTint", pressedTint);
    r("disabledTint", disabledTint);
}

}  // namespace Engine
