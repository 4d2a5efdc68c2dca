#include "engine/ui/Button.h"

#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Button, "Button");

void Button::BindFields(FieldReader& r) { BindSelectableFields(r); }

}  // namespace Engine
