/*
 * Checks the preference store kept in an SQLite file: typed values, batches, reopening, and
 * starting up on files that are damaged, empty, unreadable or not writable. Tests go through
 * `OpenSqlitePreferenceStore`, which repairs or refuses and explains itself in `error`, or build
 * `SqlitePreferenceStore` directly when they need a plain connection. Closing and reopening on the
 * same path tells what reached the file from what was merely held in memory. Tests that need a
 * process to die or a disk to fill up do so in a forked child and pass the outcome back as its
 * exit status.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "support/BadFiles.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

class SqlitePreferenceStoreTest : public ::testing::Test {
  protected:
    TestSupport::TempFolder dir;
    // Has to be declared after `dir`, since members are initialised in order and this one uses it.
    // The `prefs` folder does not exist yet, so opening the store has to create it.
    std::string dbPath = dir / "prefs/store.db";

    // For openings that should go without remark: any text in `error` fails the test. Tests that
    // expect a message call `OpenSqlitePreferenceStore` themselves.
    std::unique_ptr<PreferenceStore> Open() {
        std::string error;
        auto store = OpenSqlitePreferenceStore(dbPath, &error);
        EXPECT_EQ(error, "");
        EXPECT_NE(store, nullptr);
        return store;
    }
};

TEST_F(SqlitePreferenceStoreTest, ValueOfOneTypeDoesNotReadAsAnother) {
    auto store = Open();
    store->SetInt("i", 7);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "text");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Each row reads one key as all three types. For `i` the expected results are 7 as an int and
    // the fallbacks -1 and "-" for the rest; an absent key gives three fallbacks.
    for (const Case& c : {Case{"i", 7, -1.0f, "-"}, Case{"f", -1, 2.5f, "-"},
                          Case{"s", -1, -1.0f, "text"}, Case{"absent", -1, -1.0f, "-"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store->GetString(c.key, "-"), c.asString);
    }
    EXPECT_TRUE(store->HasKey("f"));
    EXPECT_FALSE(store->HasKey("absent"));
}

TEST_F(SqlitePreferenceStoreTest, WritingAnotherTypeReplacesTheValue) {
    auto store = Open();
    store->SetInt("k", 1);
    store->SetString("k", "one");
    // The key holds one value with one type, so the old int must not linger beside the new string.
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "one");
}

// Read back from memory by the store that wrote them, and from the file after reopening.
TEST_F(SqlitePreferenceStoreTest, EveryValueSurvivesReopeningExactly) {
    static const char kAwkward[] = "nul\0inside, \xc3\xa9 and \"quotes\"";
    // Built with its size, because the text contains a zero byte; the `- 1` drops the terminator
    // that `sizeof` counts.
    const std::string awkward(kAwkward, sizeof kAwkward - 1);
    auto check = [&](PreferenceStore& store) {
        EXPECT_EQ(store.GetInt("min"), INT32_MIN);
        EXPECT_EQ(store.GetInt("max"), INT32_MAX);
        // Below the smallest normal float, so it also shows that such tiny values are not flushed
        // to zero.
        EXPECT_EQ(store.GetFloat("tiny"), 1e-38f);
        EXPECT_EQ(store.GetFloat("third"), 1.0f / 3.0f);
        // NaN is unequal to itself, so it cannot be compared like the others. SQLite turns a NaN
        // bound as a double into NULL, which the store must not let show as an absent value.
        EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
        EXPECT_EQ(store.GetString(awkward), awkward);
        EXPECT_TRUE(store.HasKey("empty"));
        // The fallback "-" would come back if an empty string were taken for no value.
        EXPECT_EQ(store.GetString("empty", "-"), "");
        EXPECT_FALSE(store.HasKey("gone"));
        EXPECT_EQ(store.GetInt("third", -1), -1);  // a float does not read as an int
    };
    {
        auto store = Open();
        store->SetInt("min", INT32_MIN);
        store->SetInt("max", INT32_MAX);
        store->SetFloat("tiny", 1e-38f);
        store->SetFloat("third", 1.0f / 3.0f);
        store->SetFloat("nan", std::nanf(""));
        store->SetString(awkward, awkward);
        store->SetString("empty", "");
        store->SetInt("gone", 5);
        // Reads the value before deleting it, so a copy kept in memory by that read would be
        // exposed if the deletion missed it.
        EXPECT_EQ(store->GetInt("gone"), 5);
        store->DeleteKey("gone");
        SCOPED_TRACE("writer");
        check(*store);
    }
    auto store = Open();
    SCOPED_TRACE("reopened");
    check(*store);
    check(*store);  // the second time from memory
}

TEST_F(SqlitePreferenceStoreTest, DeleteAllAndSaveLeaveAnEmptyStoreOnDisk) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetString("b", "2");
        EXPECT_EQ(store->GetInt("a"), 1);
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("a"));
        store->Save();
        // `lastError` belongs to the SQLite class and not to the general interface, hence the
        // cast.
        EXPECT_EQ(static_cast<SqlitePreferenceStore&>(*store).lastError(), "");
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
}

// What another connection sees in the middle of a batch is what a kill there would leave.
TEST_F(SqlitePreferenceStoreTest, ABatchReachesTheFileWholeOrNotAtAll) {
    auto store = Open();
    store->SetInt("answer", 1);
    auto seenFromOutside = [&](const char* key) {
        // Opens a second store on the same file for a single read and closes it again, so it sees
        // committed data and nothing held by `store`.
        return SqlitePreferenceStore(dbPath).GetInt(key, -1);
    };
    store->Batch([&] {
        store->SetInt("answer", 0);
        store->Save();
        // `Save` inside a batch must not commit early. The outside view still has 1 while the
        // batch has already written 0.
        EXPECT_EQ(seenFromOutside("answer"), 1);
        store->SetInt("settled", 1);
        store->Save();
        EXPECT_EQ(store->GetInt("answer"), 0);  // its own writes read back inside
    });
    // Both writes appear together once the batch has returned.
    EXPECT_EQ(seenFromOutside("answer"), 0);
    EXPECT_EQ(seenFromOutside("settled"), 1);

    // A batch that fails midway leaves the file and the reads as they were.
    EXPECT_THROW(store->Batch([&] {
        // Writes first and throws afterwards, so there is something to undo. The exception has to
        // pass through `Batch` to the caller.
        store->SetInt("answer", 5);
        throw std::runtime_error("midway");
    }),
                 std::runtime_error);
    // Memory has to be rolled back along with the file; a cached 5 here would disagree with what
    // is stored.
    EXPECT_EQ(store->GetInt("answer"), 0);
    EXPECT_EQ(seenFromOutside("answer"), 0);
    // An exception thrown by the caller's own code is not recorded as a database error.
    EXPECT_EQ(static_cast<SqlitePreferenceStore&>(*store).lastError(), "");
}

// A new file's first save must leave a database that opens with its values even when the
// process dies right after, without closing the store.
TEST_F(SqlitePreferenceStoreTest, ANewStoreSavedThenKilledReopensWithItsValues) {
    // No store is open in the parent at this point, since an SQLite connection must not be carried
    // across a fork. The child opens its own.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto* store = new SqlitePreferenceStore(dbPath);  // never closed, as after a kill
        store->SetInt("saved", 1);
        store->Save();
        // Written after the last `Save` and expected back below: a write reaches the file by
        // itself, and the death of the process does not take it away.
        store->SetInt("unsaved", 2);
        ::_exit(store->lastError().empty() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    auto store = Open();
    EXPECT_EQ(store->GetInt("saved"), 1);
    // Opening after the kill also has to pick up whatever the first process left beside the
    // database, as it was never closed.
    EXPECT_EQ(store->GetInt("unsaved"), 2);
}

// Builds a database file with a few keys, then damages it.
using Damage = std::function<void(const std::string& path)>;

// Mode `r+b` changes bytes in place and keeps the rest of the file, where `wb` would empty it
// first.
void Overwrite(const std::string& path, long offset, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    std::fseek(f, offset, SEEK_SET);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TEST_F(SqlitePreferenceStoreTest, DamagedDatabaseIsKeptAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        Damage damage;
    };
    // The header case replaces exactly the 16 bytes of SQLite's signature. The pages case leaves
    // the header intact and spoils bytes 4096 to 12287, and the truncated case cuts at 6000. The
    // foreign case is a valid database whose `prefs` table has other columns, so it takes a look
    // at the table to notice it.
    const Case cases[] = {
        {"text", [](const std::string& p) { WriteFileAtomic(p, "these are not the prefs"); }},
        {"header", [](const std::string& p) { Overwrite(p, 0, "garbage garbage!"); }},
        {"pages", [](const std::string& p) { Overwrite(p, 4096, std::string(8192, '\x5a')); }},
        {"truncated", [](const std::string& p) { std::filesystem::resize_file(p, 6000); }},
        {"foreign",
         [](const std::string& p) {
             // The store's file has to go first, or `sqlite3_open` would open it and find its
             // `prefs` table already there.
             RemoveFile(p);
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(a, b)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder scratch;
        const std::string path = scratch / "store.db";
        {
            SqlitePreferenceStore store(path);
            // The values alone come to 200 times 40, or 8000 bytes, so the file reaches beyond the
            // offsets that the damages aim at.
            for (int i = 0; i < 200; ++i)
                store.SetString("key" + std::to_string(i), std::string(40, 'v'));
        }
        c.damage(path);
        // Read after the damage, to prove later that the file was moved aside unchanged.
        const auto damaged = ReadFile(path);
        // A journal beside a damaged file belongs to it and must not be replayed into the new one.
        WriteFileAtomic(path + "-wal", "stale journal");

        std::string error;
        auto store = OpenSqlitePreferenceStore(path, &error);
        ASSERT_NE(store, nullptr) << error;
        EXPECT_NE(error.find("kept as " + path + ".corrupt-1"), std::string::npos) << error;
        EXPECT_TRUE(ReadFile(path + ".corrupt-1") == damaged) << "moved file differs";
        // The journal moves along and keeps its place after the new name, so it still belongs to
        // the moved database.
        EXPECT_EQ(ReadFile(path + ".corrupt-1-wal"), "stale journal");
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("after", 1);
        // Closes the fresh store so that the next opening reads from the file.
        store.reset();

        auto reopened = OpenSqlitePreferenceStore(path, &error);
        // The message of the first opening was still in `error`, so a clean opening has to empty
        // it.
        EXPECT_EQ(error, "");
        EXPECT_EQ(reopened->GetInt("after"), 1);
    }
}

// A file cut to nothing would otherwise start a store with no answers, and no word of it.
TEST_F(SqlitePreferenceStoreTest, AFileOfNoBytesStartsEmptyAndSaysSoOnce) {
    // SQLite accepts a file of zero bytes as a valid empty database, so the opener has to notice
    // this case itself.
    dir.Write("prefs/store.db", "");
    std::string error;
    auto store = OpenSqlitePreferenceStore(dbPath, &error);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(error, "preferences " + dbPath + " were an empty file; starting empty");
    store->SetInt("after", 1);
    store.reset();
    // `Open` fails the test on any message, which covers the silence of the second opening.
    EXPECT_EQ(Open()->GetInt("after"), 1);  // and not again
}

TEST_F(SqlitePreferenceStoreTest, UnopenableLocationGivesNoStoreAndMovesNothing) {
    dir.Write("blocker", "a file where the folder should be");
    std::string error;
    EXPECT_EQ(OpenSqlitePreferenceStore(dir / "blocker/store.db", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFile(dir / "blocker"), "a file where the folder should be");
    // With no store opened, nothing may be renamed: no `.corrupt-1` beside the blocking file.
    EXPECT_EQ(dir.List(), std::vector<std::string>{"blocker"});
}

// Something other than a file in the database's place is not waited on nor moved: not opened.
TEST_F(SqlitePreferenceStoreTest, WhatIsNoRegularFileIsNotOpenedAndSaysWhatItIs) {
    for (const TestSupport::BadFile& bad : TestSupport::BadFiles()) {
        if (std::string(bad.name) == "larger than") continue;  // a database of any size is one
        SCOPED_TRACE(bad.name);
        std::filesystem::remove_all(dir / "prefs");
        std::filesystem::create_directories(dir / "prefs");
        bad.plant(dbPath, 0);
        std::string error;
        // Starts as true so that the false below can come from nowhere but the call.
        bool writable = true;
        EXPECT_EQ(OpenSqlitePreferenceStore(dbPath, &error, &writable), nullptr);
        EXPECT_FALSE(writable);
        // `rfind` with position 0 matches at the start alone, so this compares the beginning of
        // the message.
        EXPECT_EQ(error.rfind("preferences " + dbPath + " are " + bad.name, 0), 0u) << error;
        EXPECT_EQ(dir.List("prefs"), std::vector<std::string>{"store.db"});
    }
}

// A full disk or a read-only folder: the stored values still count, changes live in memory, and
// the line names the system's cause. Run in a mount namespace of its own with a small file system;
// skipped where the process may not make one.
TEST_F(SqlitePreferenceStoreTest, AStoreThatCannotBeWrittenIsReadAndSaysWhy) {
    struct Case {
        const char* name;
        const char* cause;
        void (*block)(const std::string& mount);
    } cases[] = {
        {"full disk", "No space left on device",
         [](const std::string& m) {
             std::FILE* f = std::fopen((m + "/fill").c_str(), "wb");
             const std::string block(4096, 'x');
             // Writes blocks until one comes up short, which is how a full file system shows
             // itself. The file stays in place to keep the space occupied.
             while (f && std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
             }
             if (f) std::fclose(f);
         }},
        {"read-only folder", "Read-only file system",
         [](const std::string& m) {
             ::mount(nullptr, m.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string mountPoint = dir / c.name;
        std::filesystem::create_directories(mountPoint);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The mounts are made in the child, so they live in its own namespace and vanish when it
        // exits.
        if (pid == 0) {
            // The order matters. After `unshare` the mount tree may still pass changes on to the
            // outside, so it is made private before the small file system is mounted.
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0)
                ::_exit(77);
            const std::string path = mountPoint + "/prefs.db";
            {
                // The store is written and closed while the disk still has room, so the value is
                // in the file before the block falls.
                SqlitePreferenceStore store(path);
                store.SetInt("ConsentAnswer", 1);
                store.Save();
            }
            c.block(mountPoint);
            std::string error;
            bool writable = true;
            auto store = OpenSqlitePreferenceStore(path, &error, &writable);
            int failed = 0;
            // Test assertions in a forked child would not reach the parent, so failures are
            // printed and counted. At most seven checks can fail, which keeps the exit status
            // clear of 77, the code for skipping.
            auto check = [&](bool ok, const std::string& what) {
                if (!ok) std::fprintf(stderr, "%s: %s\n", what.c_str(), error.c_str()), ++failed;
            };
            check(store != nullptr, "not opened");
            check(!writable, "writable");
            // The system's cause has to be followed by a bracket, so more detail comes after it.
            check(error.find(std::string(c.cause) + " (") != std::string::npos, "cause");
            check(error.find("opened for reading only") != std::string::npos, "read-only");
            if (store) {
                check(store->GetInt("ConsentAnswer") == 1, "stored value");
                // Changes are accepted and read back although the file cannot take them.
                store->SetInt("Later", 2);
                check(store->GetInt("Later") == 2, "value in memory");
                store->DeleteAll();
                check(!store->HasKey("ConsentAnswer"), "deleted in memory");
                // Saving has to return without throwing even though nothing can be written.
                store->Save();
            }
            ::_exit(failed);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        // `GTEST_SKIP` leaves the whole test, so the remaining case is not tried either; it would
        // need the same right to mount.
        if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here";
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

}  // namespace
}  // namespace Engine
