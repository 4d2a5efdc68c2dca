/*
 * Pins down the save file's exact bytes and what happens when it is absent, damaged or cannot be
 * written. A SaveReadWriter keeps its keys in memory: Create fills them from the file of a root
 * name, Write and Delete change only memory, and Commit or TryCommit puts them on disk. The save
 * folder is static state shared by all writers, so the fixture points it at a temporary folder
 * before each test and clears it afterwards. Files that cannot be used are moved aside under a new
 * name, and many tests compare both that copy and the new file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/storage/AtomicFile.h"
#include "game/data/SaveReadWriter.h"
#include "support/BadFiles.h"
#include "support/DeepJson.h"
#include "support/TempFolder.h"

namespace Marrowby::Data {
namespace {

using Names = std::vector<std::string>;

class SaveReadWriterTest : public ::testing::Test {
  protected:
    TestSupport::TempFolder dir;
    void SetUp() override { SaveReadWriter::SetPersistentDataPath(dir.path()); }
    void TearDown() override { SaveReadWriter::SetPersistentDataPath(""); }

    // The root is given here without its ending, as for Create; DeleteSaveFile in contrast wants
    // the full file name with ".json".
    std::string FileOf(const std::string& root) { return dir / ("SaveData/" + root + ".json"); }
    std::optional<std::string> TextOf(const std::string& root) {
        return Engine::ReadFile(FileOf(root));
    }
    // The folder is made first because a test may plant a file before any Create has run. A failed
    // assertion leaves only this helper, not the calling test.
    void PutFile(const std::string& root, const std::string& bytes) {
        ASSERT_TRUE(Engine::EnsureDirectory(dir / "SaveData"));
        dir.Write("SaveData/" + root + ".json", bytes);
    }
    SaveReadWriter Open(const std::string& root, bool expectExists) {
        // Starting from the opposite of the expected value catches a Create that never sets the
        // flag.
        bool exists = !expectExists;
        SaveReadWriter w = SaveReadWriter::Create(root, exists);
        EXPECT_EQ(exists, expectExists);
        return w;
    }
    // The message of the SaveFileError thrown by `f`, or "" when none is thrown.
    static std::string MessageOf(const std::function<void()>& f) {
        // An exception of another type is not caught here and so fails the test instead of passing
        // as "no error".
        try {
            f();
        } catch (const SaveFileError& e) {
            return e.what();
        }
        return "";
    }
};

// Create makes the folder but no file: a stage that was opened and never committed leaves no empty
// save behind.
TEST_F(SaveReadWriterTest, FirstPlayStartsEmptyAndCreatesOnlyTheSaveFolder) {
    SaveReadWriter w = Open("Stage1", false);
    EXPECT_FALSE(w.Exists("anything"));
    EXPECT_EQ(dir.List(), Names{"SaveData"});
    EXPECT_EQ(dir.List("SaveData"), Names{});
    EXPECT_EQ(w.path(), FileOf("Stage1"));
}

TEST_F(SaveReadWriterTest, EmptyFileIsAFirstPlayAndIsNotSetAside) {
    PutFile("Stage1", "");
    SaveReadWriter w = Open("Stage1", false);
    EXPECT_EQ(w.movedAsidePath(), "");
    EXPECT_EQ(dir.List("SaveData"), Names{"Stage1.json"});
}

// Key order means the order of writing, not sorted order: "6f1c..." stays in front of "0a7b...".
// The text is compared as a whole, so added spaces or a changed order fail.
TEST_F(SaveReadWriterTest, FileIsCompactJsonInKeyOrderByteForByte) {
    SaveReadWriter w = Open("Stage3", false);
    w.Write("6f1c2a9e-0b1d-4c1e-9a51-3d2f7e8b9c01", true)
        .Write("0a7b3c4d-5e6f-4a8b-9c0d-1e2f3a4b5c6d", false)
        .Write("FoundItemTotalCount_Stage3", 1)
        .Write("Cup", 1);
    w.Commit();
    EXPECT_EQ(TextOf("Stage3"),
              "{\"6f1c2a9e-0b1d-4c1e-9a51-3d2f7e8b9c01\":true,"
              "\"0a7b3c4d-5e6f-4a8b-9c0d-1e2f3a4b5c6d\":false,"
              "\"FoundItemTotalCount_Stage3\":1,\"Cup\":1}");

    SaveReadWriter again = Open("Stage3", true);
    EXPECT_TRUE(again.Read<bool>("6f1c2a9e-0b1d-4c1e-9a51-3d2f7e8b9c01"));
    EXPECT_FALSE(again.Read<bool>("0a7b3c4d-5e6f-4a8b-9c0d-1e2f3a4b5c6d"));
    EXPECT_EQ(again.Read<int>("Cup"), 1);
}

TEST_F(SaveReadWriterTest, RewrittenKeyMovesToTheEnd) {
    struct Step {
        const char* key;
        int value;  // -1 deletes the key
    };
    struct Case {
        std::vector<Step> steps;
        const char* text;
    };
    // In the first case the second write of "a" drops its old entry and appends a new one, so "b"
    // comes first. In the third, "a" is deleted, "c" is added and "a" then lands behind it.
    // Deleting an absent key is no error, and keys differ by case.
    const Case cases[] = {
        {{{"a", 1}, {"b", 2}, {"a", 3}}, R"({"b":2,"a":3})"},
        {{{"a", 1}, {"b", 2}, {"b", 5}}, R"({"a":1,"b":5})"},
        {{{"a", 1}, {"b", 2}, {"a", -1}, {"c", 3}, {"a", 4}}, R"({"b":2,"c":3,"a":4})"},
        {{{"x", -1}}, "{}"},
        {{{"A", 1}, {"a", 2}}, R"({"A":1,"a":2})"},
    };
    for (const Case& c : cases) {
        SaveReadWriter w = Open("Order", false);
        for (const Step& s : c.steps) {
            if (s.value < 0)
                w.Delete(s.key);
            else
                w.Write(s.key, s.value);
        }
        w.Commit();
        EXPECT_EQ(TextOf("Order"), c.text);
        // The next round opens the same root and expects a first play, so the file has to go.
        ASSERT_TRUE(SaveReadWriter::DeleteSaveFile("Order.json"));
    }
}

TEST_F(SaveReadWriterTest, StringsStayUnescapedUtf8AndEscapedFormsAreRead) {
    // The key is written as an escape but is looked up by its two UTF-8 bytes, and Commit then
    // writes those bytes raw. A key whose value is null still counts as existing.
    PutFile("Text", R"({"caf\u00e9":"a\"b\\c\nd","n":null})");
    SaveReadWriter w = Open("Text", true);
    EXPECT_EQ(w.Read<std::string>("caf\xc3\xa9"), "a\"b\\c\nd");
    EXPECT_TRUE(w.Exists("n"));
    EXPECT_FALSE(w.Exists("N"));
    w.Commit();
    EXPECT_EQ(TextOf("Text"), "{\"caf\xc3\xa9\":\"a\\\"b\\\\c\\nd\",\"n\":null}");
}

// Read has two forms with different messages: the one that returns the value names the missing
// key, the one with a callback does not. On an error the callback is not run; on success the call
// returns the writer itself, so reads can be chained.
TEST_F(SaveReadWriterTest, ReadErrorsCarryTheirMessages) {
    SaveReadWriter w = Open("Errors", false);
    w.Write("word", "yes").Write("flag", true);
    int calls = 0;
    auto count = [&](auto) { ++calls; };
    EXPECT_EQ(MessageOf([&] { w.Read<int>("x"); }), "Key does not exists key: x");
    EXPECT_EQ(MessageOf([&] { w.Read<bool>("word"); }), "Deserialisation failed");
    EXPECT_EQ(MessageOf([&] { w.Read<int>("x", count); }), "Key does not exists");
    EXPECT_EQ(MessageOf([&] { w.Read<int>("word", count); }), "Deserialisation failed");
    EXPECT_EQ(calls, 0);
    bool seen = false;
    EXPECT_EQ(&w.Read<bool>("flag", [&](bool v) { seen = v; }), &w);
    EXPECT_TRUE(seen);
}

// A failed TryRead overwrites the result with 0 or false, so a caller's preset default does not
// survive. Types are not converted: true is no int, 1 is no bool and "1" is no number. The value
// 1099511627776 is 2 to the power of 40, too large for a 32-bit int.
TEST_F(SaveReadWriterTest, TryReadRefusesAbsentKeysAndOtherTypes) {
    PutFile("Types", R"({"t":true,"one":1,"half":3.5,"big":1099511627776,"neg":-2,)"
                     R"("text":"1","null":null,"list":[1]})");
    SaveReadWriter w = Open("Types", true);
    for (const char* key : {"t", "half", "big", "text", "null", "list", "absent"}) {
        int result = 42;
        EXPECT_FALSE(w.TryRead(key, result)) << key;
        EXPECT_EQ(result, 0) << key;
    }
    for (const char* key : {"one", "text", "null", "absent"}) {
        bool result = true;
        EXPECT_FALSE(w.TryRead(key, result)) << key;
        EXPECT_FALSE(result) << key;
    }
    int number = 0;
    EXPECT_TRUE(w.TryRead("neg", number));
    EXPECT_EQ(number, -2);
    bool flag = false;
    EXPECT_TRUE(w.TryRead("t", flag));
    EXPECT_TRUE(flag);
}

TEST_F(SaveReadWriterTest, RefusedRootNamesTouchNoFile) {
    // This file lies one level above the save folder, where "../victim" would point. The final
    // listing shows that it is still there and that a refused name does not even create the save
    // folder.
    dir.Write("victim.json", "{}");
    const std::string roots[] = {"",       "../victim", "..",   "a/b",
                                 "/tmp/x", "a\\b",      "x..y", std::string("a\0b", 3)};
    for (const std::string& root : roots) {
        bool exists = true;
        EXPECT_NE(MessageOf([&] { SaveReadWriter::Create(root, exists); }), "") << root;
        EXPECT_FALSE(SaveReadWriter::DeleteSaveFile(root)) << root;
    }
    EXPECT_EQ(dir.List(), Names{"victim.json"});
}

TEST_F(SaveReadWriterTest, UnsetPersistentFolderIsRefused) {
    SaveReadWriter::SetPersistentDataPath("");
    EXPECT_EQ(MessageOf([] {
                  bool exists;
                  SaveReadWriter::Create("Stage1", exists);
              }),
              "Persistent data folder is not set");
}

// Two spaces count as unreadable although an empty file is a first play. The padded case is valid
// JSON but 10 bytes over the limit: 8 before the filler and 2 after it.
TEST_F(SaveReadWriterTest, UnreadableFileIsSetAsideNeverOverwritten) {
    const std::string contents[] = {
        "not json",
        "[1,2]",
        "\"text\"",
        "7",
        "{\"a\":1",
        "  ",
        std::string("\0\xff\xfe{\x01", 5),
        "{\"bad\xff\":1}",
        TestSupport::DeepJson(257),
        TestSupport::DeepJson(100000),
        // Well-formed but past the size limit.
        "{\"pad\":\"" + std::string(SaveReadWriter::kMaxFileBytes, 'x') + "\"}",
    };
    for (const std::string& bytes : contents) {
        SCOPED_TRACE(bytes.substr(0, 40));
        PutFile("Stage", bytes);
        SaveReadWriter w = Open("Stage", false);
        EXPECT_FALSE(w.Exists("a"));
        const std::string moved = FileOf("Stage") + ".unreadable-1";
        EXPECT_EQ(w.movedAsidePath(), moved);
        EXPECT_NE(w.loadWarning().find(moved), std::string::npos) << w.loadWarning();
        w.Write("fresh", 1).Commit();
        // The copy must hold the original bytes unchanged, even after the new save has been
        // committed under the old name.
        EXPECT_EQ(Engine::ReadFile(moved), bytes);
        EXPECT_EQ(TextOf("Stage"), R"({"fresh":1})");
        // Without this the next round's file would be moved to ".unreadable-2" and the fixed name
        // above would no longer match.
        ASSERT_TRUE(Engine::RemoveFile(moved));
    }
}

TEST_F(SaveReadWriterTest, AFileOfExactlyTheSizeLimitIsStillRead) {
    const std::string head = "{\"a\":\"", tail = "\"}";
    // The head is 6 bytes and the tail 2, so the filler is the limit minus 8 and the file comes to
    // exactly kMaxFileBytes.
    PutFile(
        "Stage",
        head + std::string(SaveReadWriter::kMaxFileBytes - head.size() - tail.size(), 'x') + tail);
    SaveReadWriter w = Open("Stage", true);
    EXPECT_TRUE(w.Exists("a"));
    EXPECT_EQ(w.movedAsidePath(), "");
}

// Opening Stage1 also clears the leftover of Stage2, so the clean-up covers the folder and not
// just the opened root. The half-written text is not used; the value comes from the finished file.
TEST_F(SaveReadWriterTest, OpeningRemovesTemporaryFilesOfKilledWrites) {
    PutFile("Stage1", R"({"a":1})");
    dir.Write("SaveData/Stage1.json.tmp", "{\"a\":");
    dir.Write("SaveData/Stage2.json.tmp", "");
    SaveReadWriter w = Open("Stage1", true);
    EXPECT_EQ(w.Read<int>("a"), 1);
    EXPECT_EQ(dir.List("SaveData"), Names{"Stage1.json"});
}

// Taking the next free number keeps the first damaged file from being overwritten by the second.
TEST_F(SaveReadWriterTest, SecondUnreadableFileTakesTheNextName) {
    PutFile("Stage", "junk 1");
    Open("Stage", false);
    PutFile("Stage", "junk 2");
    SaveReadWriter w = Open("Stage", false);
    EXPECT_EQ(w.movedAsidePath(), FileOf("Stage") + ".unreadable-2");
    EXPECT_EQ(Engine::ReadFile(FileOf("Stage") + ".unreadable-1"), "junk 1");
}

TEST_F(SaveReadWriterTest, FileThatCannotBeReadIsSetAside) {
    // A folder with something in it stands where the file belongs, so it cannot be read as a file.
    // It has to be moved away before the commit can put a real file at that path.
    ASSERT_TRUE(Engine::EnsureDirectory(FileOf("Stage") + "/inside"));
    SaveReadWriter w = Open("Stage", false);
    EXPECT_EQ(w.movedAsidePath(), FileOf("Stage") + ".unreadable-1");
    EXPECT_TRUE(w.TryCommit());
    EXPECT_EQ(TextOf("Stage"), "{}");
}

// A device, a pipe or a link loop in the file's place is bad input like a torn file: set aside
// at once (never waited on or read without end) and the game starts empty.
TEST_F(SaveReadWriterTest, WhatIsNoRegularFileIsSetAsideWithWhatItWas) {
    for (const TestSupport::BadFile& bad : TestSupport::BadFiles()) {
        SCOPED_TRACE(bad.name);
        ASSERT_TRUE(Engine::EnsureDirectory(dir / "SaveData"));
        bad.plant(FileOf("Stage"), SaveReadWriter::kMaxFileBytes);
        SaveReadWriter w = Open("Stage", false);
        EXPECT_EQ(w.movedAsidePath(), FileOf("Stage") + ".unreadable-1");
        EXPECT_NE(w.loadWarning().find(std::string("(it is ") + bad.name), std::string::npos)
            << w.loadWarning();
        EXPECT_TRUE(w.TryCommit());
        EXPECT_EQ(TextOf("Stage"), "{}");
        // Clearing the whole folder removes the moved item too, so each kind of bad file gets the
        // name ending in 1.
        std::filesystem::remove_all(dir / "SaveData");
    }
}

// Three reloads show the rule: a missing file leaves memory as it is, readable content replaces it
// completely ("a" is gone, not merged with "b"), and unreadable content is moved aside while
// memory stays.
TEST_F(SaveReadWriterTest, ReloadKeepsMemoryWhenTheFileIsGoneAndTakesNewContent) {
    SaveReadWriter w = Open("Stage", false);
    w.Write("a", 1).Commit();
    ASSERT_TRUE(SaveReadWriter::DeleteSaveFile("Stage.json"));
    w.Reload();
    EXPECT_EQ(w.Read<int>("a"), 1);

    PutFile("Stage", R"({"b":2})");
    w.Reload();
    EXPECT_FALSE(w.Exists("a"));
    EXPECT_EQ(w.Read<int>("b"), 2);

    PutFile("Stage", "garbage");
    w.Reload();
    EXPECT_EQ(w.Read<int>("b"), 2);
    EXPECT_EQ(Engine::ReadFile(w.movedAsidePath()), "garbage");
}

TEST_F(SaveReadWriterTest, FailedCommitKeepsMemoryForALaterCommit) {
    SaveReadWriter w = Open("Stage", false);
    w.Write("a", 1);
    // A file where the save folder should be makes every write fail.
    std::filesystem::remove_all(dir / "SaveData");
    dir.Write("SaveData", "in the way");
    // Commit reports the failure by throwing and TryCommit by returning false. Neither drops the
    // keys, and the later TryCommit also creates the folder again, since it no longer exists by
    // then.
    EXPECT_EQ(MessageOf([&] { w.Commit(); }), "Failed to write to file");
    EXPECT_FALSE(w.TryCommit());
    EXPECT_EQ(w.Read<int>("a"), 1);

    ASSERT_TRUE(Engine::RemoveFile(dir / "SaveData"));
    EXPECT_TRUE(w.TryCommit());
    EXPECT_EQ(TextOf("Stage"), R"({"a":1})");
}

TEST_F(SaveReadWriterTest, UnserialisableContentFailsAndLeavesTheFile) {
    SaveReadWriter w = Open("Stage", false);
    w.Write("a", 1).Commit();
    // These bytes are not valid UTF-8. Write accepts them, so the error appears only at the
    // commit, and the file keeps its last good content.
    w.Write("bad", std::string("\xff\xfe"));
    EXPECT_EQ(MessageOf([&] { w.Commit(); }), "Serialisation failed");
    EXPECT_FALSE(w.TryCommit());
    EXPECT_EQ(TextOf("Stage"), R"({"a":1})");
}

// The result tells whether the name was acceptable and the file is gone, not whether something was
// deleted: an absent file gives true, a name with a path in it gives false. "Stage1" without its
// ending is simply a file that does not exist.
TEST_F(SaveReadWriterTest, DeleteSaveFileTakesTheFileNameWithItsEnding) {
    Open("Stage1", false).Write("a", 1).Commit();
    Open("Stage2", false).Write("a", 2).Commit();
    struct Case {
        const char* name;
        bool result;
        Names left;
    } cases[] = {
        {"Stage1", true, {"Stage1.json", "Stage2.json"}},  // no such file
        {"../SaveData/Stage1.json", false, {"Stage1.json", "Stage2.json"}},
        {"Stage1.json", true, {"Stage2.json"}},
        {"Stage1.json", true, {"Stage2.json"}},  // already gone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveReadWriter::DeleteSaveFile(c.name), c.result) << c.name;
        EXPECT_EQ(dir.List("SaveData"), c.left) << c.name;
    }
    Open("Stage1", false);
}

}  // namespace
}  // namespace Marrowby::Data
