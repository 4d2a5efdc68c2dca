/*
 * Holds the look and the targets of an outline, filled through AddTarget and BindFields; it draws
 * nothing itself.
 */
#include "engine/fx/Outline.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Outline, "Outline");

void Outline::AddTarget(MeshRenderer* renderer, int subMeshIndex) {
    targets_.push_back({renderer, subMeshIndex});
}

void Outline::BindFields(FieldReader& r) {
    r.Enum("renderStyle", renderStyle,
           {{"Single", RenderStyle::Single}, {"FrontBack", RenderStyle::FrontBack}});
    r("color", color);
    r("width", width);
    // Three flat fields fill the nested backParameters, whose enabled flag starts out false.
    r("backEnabled", backParameters.enabled);
    r("backColor", backParameters.color);
    r("backWidth", backParameters.width);
}

}  // namespace Engine
