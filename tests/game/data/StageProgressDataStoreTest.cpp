/*
 * Checks how a stage's found items are loaded, repaired, counted and saved. Setup combines two
 * sources, the stage's item table from the resources and its save file, into one flag per guid,
 * where true means still hidden and false means found, and derives the counts from these flags.
 * FoundItem changes only memory; the file is written at triggers such as pausing, resuming or
 * destroying the object. The tests therefore plant a table and perhaps a save, call Setup, act,
 * trigger a write with Pause and then read the file back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "game/data/DataTestSupport.h"
#include "game/data/MasterDataConst.h"
#include "game/data/StageProgressDataStore.h"

namespace {

using namespace Marrowby::Data;
using Json = nlohmann::ordered_json;

// Stage "S": (A, g1), (A, g2), (B, g3).
constexpr const char* kGuidTable =
    R"({"Data":[{"Name":"A","Guid":"g1"},{"Name":"A","Guid":"g2"},{"Name":"B","Guid":"g3"}]})";

// The order of the members matters: the store is created inside the world, so the world has to be
// declared first. The table is written in the constructor, before a test can call Setup.
struct StageProgressDataStoreTest : ::testing::Test {
    ScratchWorld s;
    StageProgressDataStore* store =
        s.world.CreateObject("Store")->AddComponent<StageProgressDataStore>();

    StageProgressDataStoreTest() { PutTable("S", kGuidTable); }

    void PutTable(const std::string& stage, const std::string& json) {
        s.PutResource(MasterDataConst::GetMstTargetItemGuidTablePath(stage, false) + ".json", json);
    }
    std::string SavePath(const std::string& stage) const {
        return s.persistent / ("SaveData/" + stage + ".json");
    }
    // The text is written straight to disk, not through SaveReadWriter, so that broken and
    // outdated saves can be planted.
    void PutSave(const std::string& stage, const std::string& text) const {
        ScratchWorld::Put(SavePath(stage), text);
    }
    // A missing file gives an empty optional, while broken JSON throws. The ordered JSON type
    // keeps the keys as they stand in the file, which the check of the last three keys depends on.
    std::optional<Json> Saved(const std::string& stage) const {
        auto text = ScratchWorld::Read(SavePath(stage));
        if (!text) return std::nullopt;
        return Json::parse(*text);
    }
    bool Setup(const std::string& stage = "S") {
        bool firstPlay = false;
        store->Setup(stage, firstPlay);
        return firstPlay;
    }
    void ExpectCounts(int a, int b, int total) const {
        EXPECT_EQ(store->ReadFoundItemCount("A"), a);
        EXPECT_EQ(store->ReadFoundItemCount("B"), b);
        EXPECT_EQ(store->ReadFoundItemTotalCount(), total);
    }
};

TEST_F(StageProgressDataStoreTest, FirstPlayEntersEveryItemAsHiddenAndWritesOnlyAtATrigger) {
    EXPECT_TRUE(Setup());
    ExpectCounts(0, 0, 0);
    for (const char* g : {"g1", "g2", "g3"}) EXPECT_FALSE(store->IsFoundItem(g));
    // Setup alone leaves nothing on disk. The first pause writes the guids in table order, then
    // the total, then one count per name.
    EXPECT_FALSE(Saved("S"));
    s.world.Pause(true);
    EXPECT_EQ(ScratchWorld::Read(SavePath("S")),
              R"({"g1":true,"g2":true,"g3":true,"FoundItemTotalCount_S":0,"A":0,"B":0})");
}

TEST_F(StageProgressDataStoreTest, MergesTheFileWithTheTableAndRecountsFromTheFlags) {
    struct Case {
        const char* file;
        int a, b, total;
        const char* foundGuid;
    };
    // In the last case "g3" is the only B, giving counts of 0, 1 and 1, while the unknown "gone"
    // stays in the file without adding to the total.
    const Case cases[] = {
        {R"({"g1":false,"g2":false})", 2, 0, 2, "g2"},
        // A count that disagrees with the flags is overwritten by the recount.
        {R"({"g1":false,"g2":false,"A":5,"B":3,"FoundItemTotalCount_S":9})", 2, 0, 2, "g2"},
        // An item added to the table later starts hidden; the others keep their state.
        {R"({"g1":false,"g2":false,"A":2,"FoundItemTotalCount_S":2})", 2, 0, 2, "g1"},
        {R"({"g1":false,"g2":false,"g3":false})", 2, 1, 3, "g3"},
        // A guid the table no longer lists is neither counted nor removed.
        {R"({"gone":false,"g3":false})", 0, 1, 1, "g3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PutSave("S", c.file);
        // The same store is set up again for every case, so Setup must replace what the previous
        // round left in memory.
        EXPECT_FALSE(Setup());
        ExpectCounts(c.a, c.b, c.total);
        EXPECT_TRUE(store->IsFoundItem(c.foundGuid));
        s.world.Pause(true);
        Json saved = *Saved("S");
        EXPECT_EQ(saved["FoundItemTotalCount_S"], c.total);
        EXPECT_EQ(saved.contains("gone"), std::string(c.file).find("gone") != std::string::npos);
        // The total and the names come last, names in table order.
        auto last = saved.end();
        EXPECT_EQ((--last).key(), "B");
        EXPECT_EQ((--last).key(), "A");
        EXPECT_EQ((--last).key(), "FoundItemTotalCount_S");
    }
}

TEST_F(StageProgressDataStoreTest, AFoundItemWithoutAFoundPartnerIsHiddenAgainWithOneLine) {
    // "L" has one item only: with no partner to find it with, its flag is left alone.
    PutTable("P",
             R"({"Data":[{"Name":"A","Guid":"a1"},{"Name":"A","Guid":"a2"},)"
             R"({"Name":"K","Guid":"k1"},{"Name":"K","Guid":"k2"},)"
             R"({"Name":"K","Guid":"k3"},{"Name":"K","Guid":"k4"},{"Name":"L","Guid":"l1"}]})");
    // Found items must come in pairs per name. With k1, k2 and k4 found, K has three, so k4, the
    // last in table order, is hidden again and two remain. With the repeated key, a2 ends up
    // hidden, which leaves a1 alone and hides it too. In the fifth case A and K are both repaired,
    // and one line names both guids.
    struct Case {
        const char* file;
        const char* hiddenAgain;  // "" when nothing is repaired
        int total;
    } cases[] = {
        {R"({"a2":false})", "a2", 0},
        {R"({"a1":false,"a2":false})", "", 2},
        {R"({"a1":false,"a2":false,"a2":true})", "a1", 0},  // a repeated key, the last one holds
        {R"({"k1":false,"k2":false,"k4":false})", "k4", 2},
        {R"({"a1":false,"k3":false})", "a1, k3", 0},
        {R"({"l1":false})", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PutSave("P", c.file);
        s.world.log().Clear();
        Setup("P");
        EXPECT_EQ(store->ReadFoundItemTotalCount(), c.total);
        const std::string repaired = c.hiddenAgain;
        EXPECT_EQ(
            s.world.log().Count("without a found partner read as not found again: " + repaired),
            repaired.empty() ? 0u : 1u);
        // The shorter text is counted as well, so a second line naming other guids would not go
        // unnoticed.
        EXPECT_EQ(s.world.log().Count("without a found partner"), repaired.empty() ? 0u : 1u);
        for (const char* g : {"a1", "a2", "k1", "k2", "k3", "k4"})
            if (repaired.find(g) != std::string::npos) {
                EXPECT_FALSE(store->IsFoundItem(g)) << g;
            }
        EXPECT_EQ(store->ReadFoundItemCount("A") % 2, 0);
        EXPECT_EQ(store->ReadFoundItemCount("K") % 2, 0);
    }
}

TEST_F(StageProgressDataStoreTest, FoundItemsCountOnceEach) {
    Setup();
    store->FoundItem("g1", "A");
    store->FoundItem("g2", "A");
    ExpectCounts(2, 0, 2);
    store->FoundItem("g1", "A");  // found again: a stage counted past its total could never clear
    ExpectCounts(2, 0, 2);
    EXPECT_EQ(s.world.log().Count("already found"), 1u);
    EXPECT_TRUE(store->IsFoundItem("g1"));
}

// A guid and a name must belong together in the table: "g1" exists but is an A, so reporting it as
// B is refused just like the unknown "g9". The save must be byte for byte the same after the next
// write.
TEST_F(StageProgressDataStoreTest, ItemsTheTableDoesNotPairChangeNothingAndDoNotThrow) {
    Setup();
    s.world.Pause(true);
    const auto before = ScratchWorld::Read(SavePath("S"));
    const std::pair<const char*, const char*> cases[] = {
        {"g9", "A"}, {"g1", "Z"}, {"g1", "B"}, {"", ""}};
    for (auto [guid, name] : cases) {
        s.world.log().Clear();
        EXPECT_NO_THROW(store->FoundItem(guid, name));
        EXPECT_EQ(s.world.log().Count("not in the stage's item table"), 1u) << guid << " " << name;
    }
    EXPECT_FALSE(store->IsFoundItem("g9"));
    s.world.Pause(true);
    EXPECT_EQ(ScratchWorld::Read(SavePath("S")), before);
}

// The number 0 is not taken for false, so g2 counts as hidden, not found. Two bad flags still give
// a single line.
TEST_F(StageProgressDataStoreTest, FlagsOfAnotherTypeAreHiddenAgainWithOneLogLine) {
    PutSave("S", R"({"g1":"yes","g2":0,"g3":false})");
    Setup();
    ExpectCounts(0, 1, 1);
    EXPECT_FALSE(store->IsFoundItem("g1"));
    EXPECT_EQ(s.world.log().Count("StageProgressDataStore:"), 1u);
}

TEST_F(StageProgressDataStoreTest, UnreadableFileIsSetAsideAndTheStageStartsAfresh) {
    const std::string cases[] = {std::string("\x00\x01\xff", 3), R"({"g1":fal)", "[true]"};
    for (const std::string& text : cases) {
        PutSave("S", text);
        s.world.log().Clear();
        EXPECT_TRUE(Setup());
        ExpectCounts(0, 0, 0);
        // Moving the damaged file away does not turn saving off: the stage still has a save file
        // to write to, but none exists until the next trigger.
        EXPECT_TRUE(store->hasSaveFile());
        EXPECT_EQ(s.world.log().Count("StageProgressDataStore:"), 1u);
        EXPECT_FALSE(std::filesystem::exists(SavePath("S")));
    }
}

// A refused name counts as a first play without a save file, and pausing must leave the save
// folder empty.
TEST_F(StageProgressDataStoreTest, RefusedRootNamesLogOneLineAndPlayOnInMemory) {
    for (const char* root : {"", "a/b", "a\\b", "..", "x..y"}) {
        SCOPED_TRACE(root);
        s.world.log().Clear();
        EXPECT_TRUE(Setup(root));
        EXPECT_FALSE(store->hasSaveFile());
        EXPECT_EQ(s.world.log().Count("StageProgressDataStore:"), 1u);
        store->FoundItem("g1", "A");  // the table is unknown for these names: nothing counts
        s.world.Pause(true);
        EXPECT_TRUE(s.persistent.List("SaveData").empty());
    }
}

TEST_F(StageProgressDataStoreTest, StageWithNoMasterDataHasNothingToFind) {
    Setup("NoTables");
    EXPECT_EQ(store->ReadFoundItemTotalCount(), 0);
    store->FoundItem("g1", "A");
    EXPECT_EQ(store->ReadFoundItemTotalCount(), 0);
    EXPECT_EQ(s.world.log().Count("MasterDataReader: md/NoTables/"), 1u);
}

TEST_F(StageProgressDataStoreTest, EveryTriggerWritesTheFile) {
    Setup();
    store->FoundItem("g3", "B");
    // Removing returns true only when there was a file, so each check proves that the trigger just
    // before it wrote the file anew.
    auto removed = [&] { return std::filesystem::remove(SavePath("S")); };
    s.world.Pause(true);
    EXPECT_TRUE(removed());
    s.world.Pause(false);
    EXPECT_TRUE(removed());
    s.world.Destroy(&store->gameObject());
    s.world.Step(0.1f);
    EXPECT_EQ((*Saved("S"))["B"], 1);
}

TEST_F(StageProgressDataStoreTest, FailedWriteKeepsTheRecordForTheNextTrigger) {
    Setup();
    store->FoundItem("g1", "A");
    std::filesystem::remove_all(s.persistent / "SaveData");
    ScratchWorld::Put(s.persistent / "SaveData", "a file where the folder should be");
    s.world.Pause(true);
    EXPECT_EQ(s.world.log().Count("could not write the save file of stage \"S\""), 1u);
    std::filesystem::remove(s.persistent / "SaveData");
    s.world.Pause(false);
    // The item found before the failed write is still in memory, so resuming saves it; false marks
    // it as found.
    EXPECT_EQ((*Saved("S"))["g1"], false);
}

TEST_F(StageProgressDataStoreTest, AnUnwrittenSaveIsProgressNotKeptSaidOnceUntilAWriteGoesThrough) {
    Setup();
    store->FoundItem("g1", "A");
    std::filesystem::remove_all(s.persistent / "SaveData");
    ScratchWorld::Put(s.persistent / "SaveData", "a file where the folder should be");
    s.world.Pause(true);
    s.world.Pause(false);
    // Both the pause and the resume fail, yet the player-facing loss is logged once. The path
    // stays in the static list of unwritten files until a write succeeds, which then empties it.
    EXPECT_EQ(s.world.log().Count("progress will not be kept: "), 1u);
    EXPECT_EQ(SaveReadWriter::UnwrittenFiles(), std::vector<std::string>{SavePath("S")});
    std::filesystem::remove(s.persistent / "SaveData");
    s.world.Pause(true);
    EXPECT_TRUE(SaveReadWriter::UnwrittenFiles().empty());
}

// Without a Setup there is no stage to save, so neither pausing nor quitting may even create the
// folder.
TEST_F(StageProgressDataStoreTest, TriggersBeforeSetupWriteNothing) {
    s.world.Pause(true);
    s.world.Quit();
    EXPECT_FALSE(std::filesystem::exists(s.persistent / "SaveData"));
}

}  // namespace
