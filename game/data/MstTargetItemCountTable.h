#pragma once
// The item-count table of a stage: how many target items of each name the stage holds.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Marrowby::Data {

struct MstTargetItemCountData {
    std::string Name;  // item name
    int Count = 0;     // items of that name in the stage

    // Adds one to Count.
    void IncrementCount() { ++Count; }
    // Records are the same when their names are (the count is not compared).
    bool operator==(const MstTargetItemCountData& other) const { return Name == other.Name; }
};

class MstTargetItemCountTable {
  public:
    std::vector<MstTargetItemCountData> Data;  // one record per item name

    // A table with no records.
    static MstTargetItemCountTable Create() { return {}; }
    // Replaces the first record of the same name (its count is overwritten), else appends.
    void Add(const MstTargetItemCountData& record);
    // The first record of that name; a record with no name and count 0 when there is none.
    MstTargetItemCountData GetRecord(const std::string& itemName) const;
};

}  // namespace Marrowby::Data

template <>
struct std::hash<Marrowby::Data::MstTargetItemCountData> {
    std::size_t operator()(const Marrowby::Data::MstTargetItemCountData& d) const noexcept {
        return std::hash<std::string>{}(d.Name);
    }
};
