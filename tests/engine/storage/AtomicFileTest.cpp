/*
 * Exercises the file helpers of the storage layer on real files in a fresh temporary folder for
 * each test. A write goes to a temporary file beside the target, which then takes the target's
 * name, so the tests look at both the content and the folder listing to catch leftovers. Other
 * tests cover clearing up after dead writers, moving a file aside under a free number, and what is
 * reported when something is absent or in the way.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/AtomicFile.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

using Names = std::vector<std::string>;

TEST(AtomicFileTest, WriteReplacesWholeContentAndLeavesNoTemporaryFile) {
    TestSupport::TempFolder dir;
    // The explicit length keeps the zero byte and what follows it; without it the string would end
    // after `a`.
    const std::string binary("a\0b\xff\n", 5);
    // Goes from long to short to empty, so any tail of the earlier content that survived a write
    // would show.
    for (const std::string& content :
         {std::string("first, longer content"), binary, std::string()}) {
        std::string error;
        ASSERT_TRUE(WriteFileAtomic(dir / "f.json", content, &error)) << error;
        EXPECT_EQ(ReadFile(dir / "f.json"), content);
        EXPECT_EQ(dir.List(), Names{"f.json"});
    }
}

TEST(AtomicFileTest, TemporaryFileLeftByAKilledWriteIsReplaced) {
    TestSupport::TempFolder dir;
    dir.Write("f.json", "old");
    dir.Write("f.json.tmp", "half-written garbage that is longer than the new content");
    ASSERT_TRUE(WriteFileAtomic(dir / "f.json", "new"));
    EXPECT_EQ(ReadFile(dir / "f.json"), "new");
    EXPECT_EQ(dir.List(), Names{"f.json"});
}

TEST(AtomicFileTest, StaleTemporaryFilesAreRemovedAndNothingElse) {
    TestSupport::TempFolder dir;
    // Two of these names qualify, `a.json.tmp` and `b.json.tmp`. `c.tmp.json` has the suffix in
    // the middle and `tmp` has no dot before it, so both stay.
    for (const char* name : {"a.json", "a.json.tmp", "b.json.tmp", "c.tmp.json", "tmp"})
        dir.Write(name, "x");
    ASSERT_TRUE(EnsureDirectory(dir / "d.tmp"));  // a folder is not a write's leftover
    EXPECT_EQ(RemoveStaleTemps(dir.path()), 2u);
    EXPECT_EQ(dir.List(), (Names{"a.json", "c.tmp.json", "d.tmp", "tmp"}));
    // A folder that does not exist counts as having nothing to remove, not as an error.
    EXPECT_EQ(RemoveStaleTemps(dir / "missing"), 0u);
}

// Two processes on one data folder: each write has a temporary file of its own, so neither
// truncates or renames away the other's.
TEST(AtomicFileTest, TwoProcessesWritingOnePathNeverShareATemporaryFile) {
    TestSupport::TempFolder dir;
    const std::string path = dir / "f.json";
    auto writes = [&](const std::string& content) {
        int failed = 0;
        // Many rounds, so that the two processes overlap while writing. Failures are counted and
        // not asserted, because the child cannot report through the test framework.
        for (int i = 0; i < 300; ++i) failed += WriteFileAtomic(path, content) ? 0 : 1;
        return failed;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // `_exit` ends the child on the spot. Returning would run the rest of the test and its
    // clean-up a second time, in a copy of the process.
    if (child == 0) ::_exit(writes(std::string(4096, 'b')) == 0 ? 0 : 1);
    const int failed = writes(std::string(4096, 'a'));
    int status = -1;
    // The child is reaped before any result is checked, so the file and folder are at rest from
    // here on.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto text = ReadFile(path);
    ASSERT_TRUE(text);
    // Either writer may come last, but the content has to be from one of them entirely; a mixture
    // or a short file means that they shared a temporary file.
    EXPECT_TRUE(*text == std::string(4096, 'a') || *text == std::string(4096, 'b'));
    EXPECT_EQ(dir.List(), Names{"f.json"});
}

TEST(AtomicFileTest, ATemporaryFileOfALiveWriterIsNotStale) {
    TestSupport::TempFolder dir;
    // The name carries the writer's process id, as in `a.json.1234-3.tmp`. The parent process is
    // used because it is certainly another process than this one and is normally alive.
    const std::string live = "a.json." + std::to_string(::getppid()) + "-3.tmp";
    const std::string dead = "a.json.999999999-0.tmp";  // beyond any pid
    for (const std::string& name : {live, dead}) dir.Write(name, "x");
    EXPECT_EQ(RemoveStaleTemps(dir.path()), 1u);
    EXPECT_EQ(dir.List(), Names{live});
}

TEST(AtomicFileTest, FailedWriteKeepsTheOldTargetAndSaysWhy) {
    TestSupport::TempFolder dir;
    // A non-empty folder cannot be replaced by a file.
    ASSERT_TRUE(EnsureDirectory(dir / "busy/inner"));
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(dir / "busy", "x", &error));
    // The message has to name the target the caller asked for, so that it makes sense in a log.
    EXPECT_NE(error.find(dir / "busy"), std::string::npos) << error;
    // The temporary file of the failed write must be gone as well.
    EXPECT_EQ(dir.List(), Names{"busy"});
    EXPECT_EQ(dir.List("busy"), Names{"inner"});

    // Otherwise the first message would satisfy the check below.
    error.clear();
    EXPECT_FALSE(WriteFileAtomic(dir / "missing/f.json", "x", &error));
    EXPECT_FALSE(error.empty());
    // A write does not create parent folders; callers need `EnsureDirectory` first.
    EXPECT_FALSE(PathExists(dir / "missing"));
}

TEST(AtomicFileTest, ReadGivesNoneForWhatIsNotAReadableFile) {
    TestSupport::TempFolder dir;
    ASSERT_TRUE(EnsureDirectory(dir / "folder"));
    EXPECT_EQ(ReadFile(dir / "absent"), std::nullopt);
    EXPECT_EQ(ReadFile(dir / "folder"), std::nullopt);
    dir.Write("empty", "");
    // An empty file is a successful read of empty text, distinct from the `nullopt` given for no
    // file.
    EXPECT_EQ(ReadFile(dir / "empty"), "");
}

TEST(AtomicFileTest, MoveAsideTakesTheFirstFreeNameAndNeverReplaces) {
    TestSupport::TempFolder dir;
    dir.Write("f.json", "third");
    dir.Write("f.json.unreadable-1", "first");
    dir.Write("f.json.unreadable-3", "kept");
    // Numbers 1 and 3 are taken, so the gap at 2 is used. The highest number is therefore not
    // necessarily the latest file.
    EXPECT_EQ(MoveAside(dir / "f.json"), dir / "f.json.unreadable-2");
    EXPECT_EQ(ReadFile(dir / "f.json.unreadable-1"), "first");
    EXPECT_EQ(ReadFile(dir / "f.json.unreadable-2"), "third");
    EXPECT_EQ(ReadFile(dir / "f.json.unreadable-3"), "kept");
    EXPECT_FALSE(PathExists(dir / "f.json"));

    dir.Write("p.db", "x");
    EXPECT_EQ(MoveAside(dir / "p.db", "corrupt"), dir / "p.db.corrupt-1");
    // An empty result means that nothing was moved.
    EXPECT_EQ(MoveAside(dir / "absent"), "");
}

TEST(AtomicFileTest, EnsureDirectoryCreatesParentsAndFailsWhenAFileIsInTheWay) {
    TestSupport::TempFolder dir;
    EXPECT_TRUE(EnsureDirectory(dir / "a/b/c"));
    // A folder that already exists counts as success, so callers can repeat the call.
    EXPECT_TRUE(EnsureDirectory(dir / "a/b/c"));
    dir.Write("file", "x");
    EXPECT_FALSE(EnsureDirectory(dir / "file"));
    EXPECT_FALSE(EnsureDirectory(dir / "file/sub"));
}

TEST(AtomicFileTest, RemoveFileIsTrueWhenNothingIsLeft) {
    TestSupport::TempFolder dir;
    dir.Write("f", "x");
    EXPECT_TRUE(RemoveFile(dir / "f"));
    EXPECT_FALSE(PathExists(dir / "f"));
    // The result says whether the path is free, not whether this call removed something.
    EXPECT_TRUE(RemoveFile(dir / "f"));
    ASSERT_TRUE(EnsureDirectory(dir / "folder"));
    // A folder is refused even when it is empty.
    EXPECT_FALSE(RemoveFile(dir / "folder"));
    EXPECT_TRUE(PathExists(dir / "folder"));
}

}  // namespace
}  // namespace Engine
