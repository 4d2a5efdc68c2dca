/*
 * Builds the paths of a stage's tables from a directory, a table name and, for writing, an
 * extension. The three table getters differ only in the name they pass to TablePath, so the read
 * and write forms are kept in step in one place.
 */
#include "game/data/MasterDataConst.h"

#include "engine/core/World.h"
#include "engine/scene/Resources.h"

namespace Marrowby::Data {

std::string MasterDataConst::GetMasterDirectory(const std::string& stageName, bool isWrite) {
    std::string dir = "md/" + stageName;
    if (!isWrite) return dir;
    Engine::World* world = Engine::World::Current();
    // Without a world the root is the folder compiled into the program.
    std::string resources = world ? world->resources().root() : std::string(MARROWBY_RESOURCE_DIR);
    return resources + "/" + dir;
}

std::string MasterDataConst::TablePath(const std::string& stageName, bool isWrite,
                                       const char* tableName) {
    // With stage S1, table T and root /res, reading gives md/S1/T and writing gives
    // /res/md/S1/T.json.
    return GetMasterDirectory(stageName, isWrite) + "/" + tableName + (isWrite ? ".json" : "");
}

std::string MasterDataConst::GetMstTargetItemCountTablePath(const std::string& stageName,
                                                            bool isWrite) {
    return TablePath(stageName, isWrite, MstTargetItemCountTableName);
}

std::string MasterDataConst::GetMstTargetItemGuidTablePath(const std::string& stageName,
                                                           bool isWrite) {
    return TablePath(stageName, isWrite, MstTargetItemGuidTableName);
}

std::string MasterDataConst::GetMstItemAvailableTablePath(const std::string& stageName,
                                                          bool isWrite) {
    return TablePath(stageName, isWrite, MstItemAvailableTableName);
}

}  // namespace Marrowby::Data
