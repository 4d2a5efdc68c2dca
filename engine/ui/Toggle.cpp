/*
 * Keeps a switch's state and publishes its changes, whether a tap, a caller or loaded fields cause
 * them.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Toggle, "Toggle");

void Toggle::SetIsOn(bool on) {
    if (on == isOn()) return;
    value_.SetValue(on);
    changed_.OnNext(on);
}

void Toggle::BindFields(FieldReader& r) {
    BindSelectableFields(r);
    bool on = isOn();
    r("isOn", on);
    // Uses the setter, so a loaded change is published too.
    SetIsOn(on);
}

}  // namespace Engine
