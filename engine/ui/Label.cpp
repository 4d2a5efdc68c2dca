/*
 * Binds a label's scene fields: the shared graphic ones first, then its text and rim.
 */
#include "engine/ui/Label.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Label, "Label");

void Label::BindFields(FieldReader& r) {
    BindGraphicFields(r);
    r("text", text);
    r("rimColor", rimColor);
    r("rimWidth", rimWidth);
}

}  // namespace Engine
