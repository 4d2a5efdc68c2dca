/*
 * Registers three components under their scene type names and binds their scene fields to members
 * inherited from one shared base. Each BindFields override picks the groups of settings its tool
 * has, so the key of a shared setting is spelled once and means the same in all three.
 */
#include "game/creative/CopyTools.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT(VantorLib::EditorUtils::BoneTrasformCopy,
                          "VantorLib.EditorUtils.BoneTrasformCopy");
ENGINE_REGISTER_COMPONENT(VantorLib::EditorUtils::MaterialCopy,
                          "VantorLib.EditorUtils.MaterialCopy");
ENGINE_REGISTER_COMPONENT(VantorLib::EditorUtils::RagdollColliderCopy,
                          "VantorLib.EditorUtils.RagdollColliderCopy");

namespace VantorLib::EditorUtils {

void CopyToolSettings::BindObjects(Engine::FieldReader& r) {
    r("_mSourceObject", _mSourceObject);
    r("_mDestinationObject", _mDestinationObject);
}

void CopyToolSettings::BindSkips(Engine::FieldReader& r) {
    r("_IgnorePosition", _IgnorePosition);
    r("_IgnoreRotation", _IgnoreRotation);
    r("_IgnoreScale", _IgnoreScale);
}

void BoneTrasformCopy::BindFields(Engine::FieldReader& r) {
    BindObjects(r);
    BindSkips(r);
}

// Reads no ignore switches, so ignorePosition, ignoreRotation and ignoreScale keep their default
// false on this component.
void MaterialCopy::BindFields(Engine::FieldReader& r) { BindObjects(r); }

void RagdollColliderCopy::BindFields(Engine::FieldReader& r) {
    BindObjects(r);
    BindSkips(r);
}

}  // namespace VantorLib::EditorUtils
