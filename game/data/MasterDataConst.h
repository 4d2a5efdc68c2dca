#pragma once
// Names and locations of the per-stage master-data tables. At run time a table is the text
// resource "md/<stage>/<table name>"; the authoring tools write the same table as a .json file
// in the resources folder, so the resource name is the write path after that folder, less ".json".
#include <string>

namespace Marrowby::Data {

class MasterDataConst {
  public:
    static constexpr const char* MstTargetItemCountTableName =
        "E61F1813-211B-4C37-B8F5-89B44A75F2A2";
    static constexpr const char* MstTargetItemGuidTableName =
        "24587B38-09D7-43FF-8270-6AEC519D045E";
    static constexpr const char* MstItemAvailableTableName = "92A88169-6587-4513-8924-DFCC720F6B2F";

    MasterDataConst() = delete;

    // "md/<stage>" for reading; "<resources folder>/md/<stage>" for writing.
    static std::string GetMasterDirectory(const std::string& stageName, bool isWrite);
    // The item-count table of the stage (".json" appended when writing).
    static std::string GetMstTargetItemCountTablePath(const std::string& stageName, bool isWrite);
    // The item-guid table of the stage (".json" appended when writing).
    static std::string GetMstTargetItemGuidTablePath(const std::string& stageName, bool isWrite);
    // The item-available table of the stage (".json" appended when writing).
    static std::string GetMstItemAvailableTablePath(const std::string& stageName, bool isWrite);

  private:
    static std::string TablePath(const std::string& stageName, bool isWrite, const char* tableName);
};

}  // namespace Marrowby::Data
