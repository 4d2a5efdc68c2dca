/*
 * Registers the component and binds its three scene fields, a search name, a template and an
 * output parent, without acting on them.
 */
#include "game/creative/ReplaceObjectWithPrefab.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT(VantorLib::ReplaceObjectWithPrefab, "VantorLib.ReplaceObjectWithPrefab");

namespace VantorLib {

void ReplaceObjectWithPrefab::BindFields(Engine::FieldReader& r) {
    r("_SearchName", _SearchName);
    r("_mRepacePrefab", _mRepacePrefab);
    r("_mOutputParent", _mOutputParent);
}

}  // namespace VantorLib
