#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Log.h"
#include "engine/storage/FileRead.h"
#include "support/BadFiles.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

TEST(FileReadTest, EveryBadKindIsRefusedWithOneLineNamingItAndWhatItIs) {
    constexpr size_t kLimit = 4096;
    for (const TestSupport::BadFile& bad : TestSupport::BadFiles()) {
        SCOPED_TRACE(bad.name);
        TestSupport::TempFolder dir;
        const std::string path = dir / "f.json";
        bad.plant(path, kLimit);
        const FileRead read = ReadRegularFile(path, kLimit);
        EXPECT_FALSE(read.text);
        EXPECT_FALSE(read.missing);
        EXPECT_EQ(read.problem.rfind(bad.name, 0), 0u) << read.problem;
        Log log;
        EXPECT_FALSE(ReadFile(path, kLimit, &log));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, "Not read: " + path + " is " + read.problem);
    }
}

TEST(FileReadTest, RegularFilesUpToTheLimitAreReadWholeAndAbsenceIsQuiet) {
    TestSupport::TempFolder dir;
    const std::string binary("a\0b\xff\n", 5);
    struct Case {
        std::string content;
        size_t limit;
    };
    for (const Case& c :
         {Case{"", 1}, Case{binary, binary.size()}, Case{std::string(70000, 'x'), 70000}}) {
        dir.Write("f", c.content);
        EXPECT_EQ(ReadRegularFile(dir / "f", c.limit).text, c.content);
    }
    // Through a link to a regular file too.
    std::filesystem::create_symlink(dir / "f", dir / "link");
    EXPECT_EQ(ReadRegularFile(dir / "link", 70000).text->size(), 70000u);
    // Nothing there, also below a file that stands where a folder would.
    Log log;
    for (const char* name : {"absent", "f/below"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ReadRegularFile(dir / name, 10).missing);
        EXPECT_FALSE(ReadFile(dir / name, 10, &log));
        EXPECT_EQ(IrregularFile(dir / name), "");
    }
    EXPECT_TRUE(log.lines().empty());
}

// The size is checked while reading: a file whose size says 0 (as /proc files do) but that holds
// more is still stopped at the limit.
TEST(FileReadTest, TheLimitHoldsForAFileLargerThanItsStatedSize) {
    const FileRead read = ReadRegularFile("/proc/self/maps", 16);
    EXPECT_FALSE(read.text);
    EXPECT_EQ(read.problem, "larger than 16 bytes");
}

}  // namespace
}  // namespace Engine
