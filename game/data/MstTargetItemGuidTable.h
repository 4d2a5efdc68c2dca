#pragma once
// The item-guid table of a stage: one record per target item, naming its guid and item name.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Marrowby::Data {

struct MstTargetItemGuidData {
    std::string Name;  // item name
    std::string Guid;  // the item's guid

    // Records are the same when their guids are (the name is not compared).
    bool operator==(const MstTargetItemGuidData& other) const { return Guid == other.Guid; }
};

class MstTargetItemGuidTable {
  public:
    std::vector<MstTargetItemGuidData> Data;  // one record per item, in table order

    // A table with no records.
    static MstTargetItemGuidTable Create() { return {}; }
    // Appends the record unless one with the same guid is present.
    void Add(const MstTargetItemGuidData& record);
};

}  // namespace Marrowby::Data

template <>
struct std::hash<Marrowby::Data::MstTargetItemGuidData> {
    std::size_t operator()(const Marrowby::Data::MstTargetItemGuidData& d) const noexcept {
        return std::hash<std::string>{}(d.Guid);
    }
};
