/*
 * Keeps the first record of each guid; a later one with another name is dropped.
 */
#include "game/data/MstTargetItemGuidTable.h"

#include <algorithm>

namespace Marrowby::Data {

void MstTargetItemGuidTable::Add(const MstTargetItemGuidData& record) {
    if (std::find(Data.begin(), Data.end(), record) == Data.end()) Data.push_back(record);
}

}  // namespace Marrowby::Data
