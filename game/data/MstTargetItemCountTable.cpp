/*
 * Looks records up by name with a linear search. Adding a name with count 2 over an existing count
 * of 5 leaves 2, not 7.
 */
#include "game/data/MstTargetItemCountTable.h"

#include <algorithm>

namespace Marrowby::Data {

void MstTargetItemCountTable::Add(const MstTargetItemCountData& record) {
    auto it = std::find(Data.begin(), Data.end(), record);
    if (it != Data.end())
        *it = record;
    else
        Data.push_back(record);
}

// Returns a copy, so changing the result leaves the table as it was.
MstTargetItemCountData MstTargetItemCountTable::GetRecord(const std::string& itemName) const {
    for (const MstTargetItemCountData& d : Data)
        if (d.Name == itemName) return d;
    return {};
}

}  // namespace Marrowby::Data
