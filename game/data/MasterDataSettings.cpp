/*
 * Checks the shape of the authored object list as the asset loads, then keeps only its length, as
 * empty references.
 */
#include "game/data/MasterDataSettings.h"

#include <nlohmann/json.hpp>

#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_ASSET(Marrowby::Data::MasterDataSettings, "Marrowby.Data.MasterDataSettings");

namespace Marrowby::Data {

void MasterDataSettings::BindFields(Engine::FieldReader& r) {
    // Each entry names a scene object ({"ref": "Stage1"}) the asset file cannot resolve.
    Engine::Json entries = Engine::Json::array();
    r("_ItemRootObjects", entries);
    if (!entries.is_array()) r.FailField("_ItemRootObjects", "expected an array");
    // The size test rejects extra keys: {"ref": "Stage1", "x": 1} fails, while null passes as an
    // unset entry.
    for (const Engine::Json& entry : entries)
        if (!entry.is_null() && !(entry.is_object() && entry.contains("ref") &&
                                  entry["ref"].is_string() && entry.size() == 1))
            r.FailField("_ItemRootObjects", "expected {\"ref\": \"path\"} or null entries");
    // One ref and one null give two empty references; assign also discards whatever an earlier
    // bind left.
    _ItemRootObjects.assign(entries.size(), Engine::Ref<Engine::GameObject>());
}

}  // namespace Marrowby::Data
