#include "engine/ui/Graphic.h"

#include "engine/scene/FieldReader.h"

namespace Engine {

void Graphic::BindGraphicFields(FieldReader& r) {
    r("color", color);
    r("raycastTarget", raycastTarget);
}

}  // namespace Engine
