#pragma once
// The record of which target items of one stage were found, per item name and in total, kept in
// the stage's save file so a half-done stage resumes where it was left. The file is written when
// the application pauses or resumes, when it quits and when the stage scene goes, not per pair.
//
// Only the items of the stage's item-guid table count. Should the save file be unusable (a
// refused name, no save folder, a file that could not be set aside), the stage is still played
// with its record kept in memory only, after one log line.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "game/data/MstTargetItemGuidTable.h"
#include "game/data/SaveReadWriter.h"

namespace Marrowby::Data {

class StageProgressDataStore : public Engine::Component {
  public:
    static constexpr const char* kTotalCountKeyPrefix = "FoundItemTotalCount_";
    static constexpr int kCommitAttempts = 3;

    // Opens the save file named after `stageName` and brings it in line with the stage's
    // item-guid table: new items are entered as not found, the counts are recounted from the
    // items' flags. `isFirstPlay` is true when no save file was read. Nothing is written to disk.
    void Setup(const std::string& stageName, bool& isFirstPlay);
    // Whether the item of `guid` has been found; false for a guid the table lacks.
    bool IsFoundItem(const std::string& guid) const;
    // Items of that name found so far (0 for a name the record lacks).
    int ReadFoundItemCount(const std::string& itemName) const;
    // Items of the stage found so far.
    int ReadFoundItemTotalCount() const;
    // Marks the item found and adds one to the total and to its name's count. An item already
    // found, or one whose guid and name the table does not pair, changes nothing.
    void FoundItem(const std::string& guid, const std::string& itemName);
    // Every item of the table not found again, every count 0: the stage is played afresh.
    void ResetRecord();

    // Whether the record is backed by a save file (false: kept in memory only).
    bool hasSaveFile() const { return _stageSaveReadWriter.has_value(); }

  protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    void OpenSaveFile(bool& fileExists);
    // Enters a table row the file lacks: its guid as not found, its name's count if missing.
    void InitializeItemSaveData(const MstTargetItemGuidData& data);
    std::string GetFoundItemTotalCountKey() const;
    // Commits the file, trying a bounded number of times; a failure keeps the record for the next.
    void WriteSaveFile();

    bool Has(const std::string& key) const;
    template <class T>
    bool TryGet(const std::string& key, T& out) const;
    template <class T>
    void Put(const std::string& key, const T& value);

    std::optional<SaveReadWriter> _stageSaveReadWriter;
    SaveReadWriter::Object memoryRecord_ = SaveReadWriter::Object::object();
    std::string _stageName;
    std::unordered_map<std::string, std::string> tableItemNames_;  // guid -> item name
    bool setUp_ = false;
    bool writeFailed_ = false;
};

}  // namespace Marrowby::Data
