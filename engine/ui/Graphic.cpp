/*
 * Keeps a graphic in its world's widget registry while it is enabled, with registry_ serving as
 * the mark that it has joined.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/FieldReader.h"
#include "engine/ui/WidgetRegistry.h"

namespace Engine {

// If OnDisable already ran, registry_ is null and this does nothing.
Graphic::~Graphic() { OnDisable(); }

void Graphic::OnEnable() {
    if (registry_) return;
    registry_ = &WidgetRegistry::Of(world());
    registry_->Add(this);
}

void Graphic::OnDisable() {
    if (registry_) registry_->Remove(this);
    registry_ = nullptr;
}

void Graphic::BindGraphicFields(FieldReader& r) {
    r("color", color);
    r("raycastTarget", raycastTarget);
}

}  // namespace Engine
