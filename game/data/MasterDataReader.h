#pragma once
// Reads a stage's master-data tables from the text resources. Each read loads and parses the
// resource again. A table that is missing or malformed in any record reads as empty, with one
// log line naming the resource and the fault, so a bad table never yields half a stage.
#include <string>
#include <vector>

#include "game/data/MstTargetItemCountTable.h"
#include "game/data/MstTargetItemGuidTable.h"

namespace Marrowby::Data {

class MasterDataReader {
  public:
    MasterDataReader() = delete;

    // The item-count records of the stage, in table order.
    static std::vector<MstTargetItemCountData> ReadTargetItemCountTable(
        const std::string& stageName);
    // The item-guid records of the stage, in table order, repeated names included.
    static std::vector<MstTargetItemGuidData> ReadTargetItemGuidTable(const std::string& stageName);
    // Sum of the counts of the stage's item-count table; 0 for an empty, missing or bad table.
    static int ReadTargetItemTotalCount(const std::string& stageName);
};

}  // namespace Marrowby::Data
