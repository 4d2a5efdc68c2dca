/*
 * Keeps one flag per table item, true while hidden and false once found, together with a count per
 * item name and a stage total. Setup has to run first: it chooses the backing, lines the record up
 * with the item table and recounts; until then lookups answer false or 0 and changes are ignored.
 * Has, TryGet and Put hide whether the keys live in the save file's object or in memoryRecord_.
 * Changes stay in memory until WriteSaveFile commits them from the pause, quit and destroy
 * callbacks.
 */
#include "game/data/StageProgressDataStore.h"

#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/data/MasterDataReader.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Data::StageProgressDataStore,
                          "Marrowby.Data.StageProgressDataStore");

namespace Marrowby::Data {

bool StageProgressDataStore::Has(const std::string& key) const {
    return _stageSaveReadWriter ? _stageSaveReadWriter->Exists(key) : memoryRecord_.contains(key);
}

// After a false result the backings differ: the save file's TryRead has set out to T{}, while the
// memory record leaves it as it was. Callers must not rely on out then.
template <class T>
bool StageProgressDataStore::TryGet(const std::string& key, T& out) const {
    if (_stageSaveReadWriter) return _stageSaveReadWriter->TryRead(key, out);
    auto it = memoryRecord_.find(key);
    // Put stores only bools and ints here, so telling flags from numbers is enough to make the get
    // below succeed.
    if (it == memoryRecord_.end() || it->is_boolean() != std::is_same_v<T, bool>) return false;
    out = it->template get<T>();
    return true;
}

template <class T>
void StageProgressDataStore::Put(const std::string& key, const T& value) {
    if (_stageSaveReadWriter) {
        _stageSaveReadWriter->Write(key, value);
    } else {
        // An ordered_json keeps insertion order, so erasing first moves the key to the end, as
        // SaveReadWriter::Write does.
        memoryRecord_.erase(key);
        memoryRecord_[key] = value;
    }
}

void StageProgressDataStore::OpenSaveFile(bool& fileExists) {
    fileExists = false;
    // Both backings are emptied before opening, so if Create throws, the stage starts on an empty
    // memory record and not on the previous stage's keys.
    _stageSaveReadWriter.reset();
    memoryRecord_ = SaveReadWriter::Object::object();
    const std::string& folder = world().platform().persistentDataPath;
    if (!folder.empty() && folder != SaveReadWriter::PersistentDataPath())
        SaveReadWriter::SetPersistentDataPath(folder);
    try {
        _stageSaveReadWriter.emplace(SaveReadWriter::Create(_stageName, fileExists));
        if (!_stageSaveReadWriter->loadWarning().empty())
            world().log().Warning("StageProgressDataStore: " + _stageSaveReadWriter->loadWarning() +
                                  "; stage \"" + _stageName + "\" starts afresh");
    } catch (const SaveFileError& e) {
        // Create may have set the flag before it threw; Setup must still report a first play,
        // since nothing was kept from the file.
        fileExists = false;
        std::string cause = e.cause().empty() ? "" : ": " + e.cause();
        world().log().Error("StageProgressDataStore: no save file for stage \"" + _stageName +
                            "\" (" + e.what() + cause + "); its progress is kept in memory only");
    }
}

void StageProgressDataStore::Setup(const std::string& stageName, bool& isFirstPlay) {
    _stageName = stageName;
    bool fileExists = false;
    OpenSaveFile(fileExists);
    isFirstPlay = !fileExists;
    setUp_ = true;

    tableItemNames_.clear();
    struct NameTally {
        std::string name;
        int found = 0;
        bool anyHidden = false;
        std::string lastFound;
    };
    // nameSlot maps a name to its index here, because an unordered map alone would give the counts
    // no stable order.
    std::vector<NameTally> names;  // first-appearance order
    std::unordered_map<std::string, size_t> nameSlot;
    int found = 0;
    int repaired = 0;
    int repeated = 0;
    for (const MstTargetItemGuidData& row : MasterDataReader::ReadTargetItemGuidTable(stageName)) {
        // A guid listed twice would otherwise be counted twice.
        if (!tableItemNames_.emplace(row.Guid, row.Name).second) {
            ++repeated;
            continue;
        }
        auto [slot, added] = nameSlot.emplace(row.Name, names.size());
        if (added) names.push_back({row.Name});
        // Taken only after the push_back above, which may reallocate the vector and invalidate
        // earlier references.
        NameTally& tally = names[slot->second];
        // Stays true for a row just entered, which is never read back.
        bool hidden = true;
        if (!Has(row.Guid)) {
            InitializeItemSaveData(row);
        } else if (!TryGet(row.Guid, hidden)) {
            // TryRead has left false here, which would count the damaged item as found.
            hidden = true;
            Put(row.Guid, true);  // an edited flag of another type: the item is hidden again
            ++repaired;
        }
        if (hidden) {
            tally.anyHidden = true;
        } else {
            ++tally.found;
            // Overwritten by each later found row, so it ends as the last found item in table
            // order, the one the pairing repair below hides again.
            tally.lastFound = row.Guid;
            ++found;
        }
    }
    // Items are found two at a time: an odd count of a name (an edited file, a repeated key)
    // leaves a hidden item with no partner to be found with, and the stage could never be won.
    std::string unpaired;
    for (NameTally& tally : names) {
        // With four items of a name and three found, 3 is odd and one is hidden: the last found is
        // hidden again, giving 2 for the name and one less in total. If no item of the name is
        // hidden, an odd count stays, as nothing is left waiting for a partner.
        if (tally.found % 2 == 0 || !tally.anyHidden) continue;
        Put(tally.lastFound, true);
        --tally.found;
        --found;
        unpaired += (unpaired.empty() ? "" : ", ") + tally.lastFound;
    }
    if (!unpaired.empty())
        world().log().Warning(
            "StageProgressDataStore: stage \"" + _stageName +
            "\": found item(s) without a found partner read as not found again: " + unpaired);
    // Stored counts are overwritten without being read, so edited or outdated ones cannot disagree
    // with the flags.
    Put(GetFoundItemTotalCountKey(), found);
    for (const NameTally& tally : names) Put(tally.name, tally.found);
    if (repaired || repeated)
        world().log().Warning(
            "StageProgressDataStore: stage \"" + _stageName + "\": " + std::to_string(repaired) +
            " item flag(s) of another type were reset, " + std::to_string(repeated) +
            " repeated guid(s) of the item table ignored");
}

void StageProgressDataStore::InitializeItemSaveData(const MstTargetItemGuidData& data) {
    Put(data.Guid, true);
    // Rows share names, so a count already entered by an earlier row is left alone.
    if (!Has(data.Name)) Put(data.Name, 0);
}

std::string StageProgressDataStore::GetFoundItemTotalCountKey() const {
    return kTotalCountKeyPrefix + _stageName;
}

bool StageProgressDataStore::IsFoundItem(const std::string& guid) const {
    if (!setUp_) return false;
    if (!tableItemNames_.count(guid)) {
        world().log().Warning("StageProgressDataStore: stage \"" + _stageName + "\": item " + guid +
                              " is not in the stage's item table; it counts as not found");
        return false;
    }
    bool hidden = true;
    // The stored flag means hidden, hence the negation; a missing or mistyped flag reads as not
    // found.
    return TryGet(guid, hidden) && !hidden;
}

int StageProgressDataStore::ReadFoundItemCount(const std::string& itemName) const {
    int count = 0;
    return setUp_ && TryGet(itemName, count) ? count : 0;
}

int StageProgressDataStore::ReadFoundItemTotalCount() const {
    int total = 0;
    return setUp_ && TryGet(GetFoundItemTotalCountKey(), total) ? total : 0;
}

void StageProgressDataStore::FoundItem(const std::string& guid, const std::string& itemName) {
    if (!setUp_) return;
    auto row = tableItemNames_.find(guid);
    if (row == tableItemNames_.end() || row->second != itemName) {
        world().log().Warning("StageProgressDataStore: stage \"" + _stageName + "\": item " + guid +
                              " (" + itemName + ") is not in the stage's item table; not recorded");
        return;
    }
    // Counting the same guid twice would break the match between the counts and the flags.
    if (IsFoundItem(guid)) {
        world().log().Warning("StageProgressDataStore: stage \"" + _stageName + "\": item " + guid +
                              " was already found; not counted again");
        return;
    }
    // A pair takes two calls, one per guid, so a total of 4 becomes 6. After a single call the
    // name's count is odd, and the next Setup would take that item back if another of the name is
    // still hidden.
    Put(guid, false);
    Put(GetFoundItemTotalCountKey(), ReadFoundItemTotalCount() + 1);
    Put(itemName, ReadFoundItemCount(itemName) + 1);
}

void StageProgressDataStore::ResetRecord() {
    if (!setUp_) return;
    // In table order, as Setup lays the file out, so the file stays the same from run to run.
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const MstTargetItemGuidData& row : MasterDataReader::ReadTargetItemGuidTable(_stageName)) {
        // Only guids indexed by Setup are reset, so the record gains no item that FoundItem would
        // refuse.
        if (!tableItemNames_.count(row.Guid)) continue;
        Put(row.Guid, true);
        if (seen.insert(row.Name).second) names.push_back(row.Name);
    }
    Put(GetFoundItemTotalCountKey(), 0);
    for (const std::string& name : names) Put(name, 0);
}

void StageProgressDataStore::WriteSaveFile() {
    // A record kept in memory only has nowhere to go; OpenSaveFile has already logged that.
    if (!_stageSaveReadWriter) return;
    std::string failure;
    for (int attempt = 0; attempt < kCommitAttempts; ++attempt) {
        try {
            _stageSaveReadWriter->Commit();
            // Clearing this lets a later run of failures be logged again.
            writeFailed_ = false;
            return;
        } catch (const SaveFileError& e) {
            // Each attempt replaces the text, so the log shows the last failure.
            failure = e.cause().empty() ? e.what() : std::string(e.what()) + ": " + e.cause();
        }
    }
    // Said once while the writes keep failing: a quit and the unload that follows both try.
    if (std::exchange(writeFailed_, true)) return;
    world().log().Error(
        "progress will not be kept: StageProgressDataStore could not write the "
        "save file of stage \"" +
        _stageName + "\" (" + failure + "); the record waits for the next write");
}

void StageProgressDataStore::OnApplicationPause(bool) { WriteSaveFile(); }

void StageProgressDataStore::OnApplicationQuit() { WriteSaveFile(); }

void StageProgressDataStore::OnDestroy() { WriteSaveFile(); }

}  // namespace Marrowby::Data
