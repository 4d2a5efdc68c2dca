/*
 * Covers the per-stage tables of item counts and item guids, from their paths through reading to
 * the in-memory tables. Scratch worlds hold small hand-written tables, and a bad record anywhere
 * makes its whole table read as empty, with one log line. The last test reads the sample stages
 * and checks that their two tables agree with each other.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "game/data/DataTestSupport.h"
#include "game/data/MasterDataConst.h"
#include "game/data/MasterDataReader.h"
#include "support/DeepJson.h"

namespace {

using namespace Marrowby::Data;

struct MasterDataReaderTest : ::testing::Test {
    ScratchWorld s{false};

    void PutCounts(const std::string& stage, const std::string& json) {
        // With `false` the path is a resource name, relative and without an extension, so ".json"
        // is added to write the file. With `true` the path is already complete.
        s.PutResource(MasterDataConst::GetMstTargetItemCountTablePath(stage, false) + ".json",
                      json);
    }
    void PutGuids(const std::string& stage, const std::string& json) {
        s.PutResource(MasterDataConst::GetMstTargetItemGuidTablePath(stage, false) + ".json", json);
    }
};

TEST_F(MasterDataReaderTest, TablesLiveUnderTheStageNameByFixedTableNames) {
    EXPECT_EQ(MasterDataConst::GetMstTargetItemGuidTablePath("Stage3", false),
              "md/Stage3/24587B38-09D7-43FF-8270-6AEC519D045E");
    EXPECT_EQ(MasterDataConst::GetMstTargetItemCountTablePath("Stage3", false),
              "md/Stage3/E61F1813-211B-4C37-B8F5-89B44A75F2A2");
    EXPECT_EQ(MasterDataConst::GetMstItemAvailableTablePath("Stage3", false),
              "md/Stage3/92A88169-6587-4513-8924-DFCC720F6B2F");
    // Written into the resources folder, where the reader finds it again.
    EXPECT_EQ(MasterDataConst::GetMstTargetItemGuidTablePath("Stage3", true),
              s.resources / "md/Stage3/24587B38-09D7-43FF-8270-6AEC519D045E.json");
}

TEST_F(MasterDataReaderTest, TotalIsTheSumOfTheCounts) {
    PutCounts("A", R"({"Data":[{"Name":"Cup","Count":2},{"Name":"Key","Count":4}]})");
    // A table without records is valid: it sums to 0 like a broken one, but writes nothing to the
    // log.
    PutCounts("B", R"({"Data":[]})");
    EXPECT_EQ(MasterDataReader::ReadTargetItemTotalCount("A"), 6);
    EXPECT_EQ(MasterDataReader::ReadTargetItemTotalCount("B"), 0);
    EXPECT_TRUE(s.world.log().lines().empty());
}

TEST_F(MasterDataReaderTest, GuidRowsKeepTableOrderWithRepeatedNames) {
    // "Key" comes twice with "Cup" in between, so rows that were merged, sorted or grouped by name
    // would fail the comparison.
    PutGuids("A", R"({"Data":[{"Name":"Key","Guid":"g1"},{"Name":"Cup","Guid":"g2"},)"
                  R"({"Name":"Key","Guid":"g3"}]})");
    auto rows = MasterDataReader::ReadTargetItemGuidTable("A");
    ASSERT_EQ(rows.size(), 3u);
    const char* expected[][2] = {{"Key", "g1"}, {"Cup", "g2"}, {"Key", "g3"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Name, expected[i][0]);
        EXPECT_EQ(rows[i].Guid, expected[i][1]);
    }
}

TEST_F(MasterDataReaderTest, MissingOrMalformedTablesReadEmptyWithOneLogLine) {
    // The count 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits. The
    // counts 2147483647 and 1 are each valid, but their sum does not fit in an int. In the case
    // that ends with 7, the good record before it must not be counted. The last case nests 100000
    // levels deep, which could exhaust the stack of a recursive parser.
    const std::optional<std::string> cases[] = {
        std::nullopt,
        "",
        std::string("\x89PNG\x00\x01", 6),
        R"({"Data":[{"Name":"Cup","Cou)",
        "[]",
        "{}",
        R"({"Data":{}})",
        R"({"Data":[{"Name":"Cup","Count":"2"}]})",
        R"({"Data":[{"Name":"Cup","Count":2.5}]})",
        R"({"Data":[{"Name":"Cup","Count":-1}]})",
        R"({"Data":[{"Name":"Cup","Count":4294967296}]})",
        R"({"Data":[{"Count":2}]})",
        R"({"Data":[{"Name":"Cup","Count":2},7]})",
        R"({"Data":[{"Name":"Cup","Count":2147483647},{"Name":"Key","Count":1}]})",
        R"({"Data":[{"Name":"Cup","Count":2}],"x":)" + TestSupport::DeepJson(100000) + "}",
    };
    int n = 0;
    for (const auto& text : cases) {
        std::string stage = "Bad" + std::to_string(n++);
        if (text) PutCounts(stage, *text);
        // Cleared for each case, as the total of 0 alone cannot tell a refused table from an empty
        // one; the single log line does.
        s.world.log().Clear();
        EXPECT_EQ(MasterDataReader::ReadTargetItemTotalCount(stage), 0)
            << text.value_or("(missing)");
        EXPECT_EQ(s.world.log().Count("MasterDataReader: md/" + stage + "/"), 1u)
            << text.value_or("(missing)");
    }
}

TEST_F(MasterDataReaderTest, AGuidTableWithOneBadRecordReadsEmpty) {
    PutGuids("A", R"({"Data":[{"Name":"Cup","Guid":"g1"},{"Name":"Cup","Guid":5}]})");
    EXPECT_TRUE(MasterDataReader::ReadTargetItemGuidTable("A").empty());
    // Records are numbered from 0, so the bad second row is record 1.
    EXPECT_EQ(s.world.log().Count("record 1: \"Guid\""), 1u);
    EXPECT_TRUE(MasterDataReader::ReadTargetItemGuidTable("../A").empty());
}

TEST(MstTargetItemTables, CountRecordsAreKeyedByNameAndGuidRecordsByGuid) {
    MstTargetItemCountTable counts = MstTargetItemCountTable::Create();
    counts.Add({"Cup", 2});
    counts.Add({"Key", 1});
    // Adding a name again replaces its record: "Cup" goes from 2 to 3, not to 5, and the table
    // keeps two records.
    counts.Add({"Cup", 3});
    ASSERT_EQ(counts.Data.size(), 2u);
    EXPECT_EQ(counts.GetRecord("Cup").Count, 3);
    // An unknown name gives a blank record and no error, so a caller can read the count as 0
    // without checking first.
    EXPECT_EQ(counts.GetRecord("Bell").Name, "");
    EXPECT_EQ(counts.GetRecord("Bell").Count, 0);

    MstTargetItemGuidTable guids = MstTargetItemGuidTable::Create();
    guids.Add({"Cup", "g1"});
    // Guid records behave the other way round from count records: the second one with the same
    // guid is dropped and the first name stays.
    guids.Add({"Key", "g1"});
    ASSERT_EQ(guids.Data.size(), 1u);
    EXPECT_EQ(guids.Data[0].Name, "Cup");
    // The hash must leave out the name, because two records with the same guid are taken to be the
    // same one.
    EXPECT_EQ(std::hash<MstTargetItemGuidData>{}({"Cup", "g1"}),
              std::hash<MstTargetItemGuidData>{}({"Key", "g1"}));
}

// The shipped stages: every name's count matches its guid rows, every guid is unique and well
// formed.
TEST(ShippedMasterData, EachSampleStageTablesAgree) {
    Engine::World world;
    const std::regex guidForm("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    // Declared outside the stage loop, so a guid used in two different stages fails as well as one
    // repeated within a stage.
    std::set<std::string> allGuids;
    for (const char* stage : {"Stage1", "Stage2", "Stage3"}) {
        std::map<std::string, int> rowsPerName;
        auto rows = MasterDataReader::ReadTargetItemGuidTable(stage);
        for (const auto& row : rows) {
            ++rowsPerName[row.Name];
            EXPECT_TRUE(std::regex_match(row.Guid, guidForm)) << row.Guid;
            EXPECT_TRUE(allGuids.insert(row.Guid).second) << row.Guid;
        }
        std::map<std::string, int> counts;
        for (const auto& c : MasterDataReader::ReadTargetItemCountTable(stage))
            counts[c.Name] = c.Count;
        // Comparing whole maps catches a wrong count and also a name that appears in only one of
        // the two tables.
        EXPECT_EQ(counts, rowsPerName) << stage;
        int total = MasterDataReader::ReadTargetItemTotalCount(stage);
        EXPECT_EQ(total, static_cast<int>(rows.size())) << stage;
        // Items are matched in pairs, so an odd total would leave one over.
        EXPECT_TRUE(total % 2 == 0 && total >= 12 && total <= 24) << stage;
    }
    EXPECT_TRUE(world.log().lines().empty());
}

}  // namespace
