// The headless run's checks of its options, made before anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/headless/HeadlessRun.h"
#include "engine/storage/AtomicFile.h"
#include "support/HttpTestUtil.h"
#include "support/TempFolder.h"

namespace {

// A root the tracking request could not take would send it to the built-in one, off loopback.
TEST(HeadlessRunOptions, AServerThatIsNotAPlainHttpRootIsRefusedBeforeTheDataFolderIsMade) {
    for (const char* url : {"http://127.0.0.1:8080/sub/", "ftp://127.0.0.1/", "http://u@127.0.0.1/",
                            "127.0.0.1:8080", "http:///", "http://127.0.0.1/?q"}) {
        SCOPED_TRACE(url);
        TestSupport::TempFolder folder;
        HeadlessOptions options;
        options.dataDir = folder / "data";
        options.serverUrl = url;
        EXPECT_EQ(RunHeadless(options), 2);
        EXPECT_FALSE(std::filesystem::exists(folder / "data"));
    }
}

// A data folder the run cannot use is refused with the reason, named by the program.
TEST(HeadlessRunOptions, ADataFolderThatCannotBeOneIsRefusedWithTheReason) {
    TestSupport::TempFolder folder;
    folder.Write("file", "x");
    struct Case {
        std::string data;
        const char* says;
    } cases[] = {{folder / "file", "it is a file, not a folder"},
                 {folder / "file/data", "Not a directory"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        HeadlessOptions options;
        options.dataDir = c.data;
        testing::internal::CaptureStderr();
        const int status = RunHeadless(options);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2);
        EXPECT_NE(err.find(": cannot use the data folder " + c.data + ": " + c.says),
                  std::string::npos)
            << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    }
}

// No server answers: the start-up waits on the offline dialog, and a run that was to stop after
// two pairs finds none. It says what it waits on and fails, rather than ending "done".
TEST(HeadlessRunCourse, AStartUpStuckOnTheOfflineDialogIsSaidAndEndsNonZero) {
    TestSupport::TempFolder folder;
    HeadlessOptions options;
    options.dataDir = folder / "data";
    options.serverUrl = "http://127.0.0.1:" + std::to_string(TestSupport::ClosedPort()) + "/";
    options.stopAfterPairs = 2;
    options.maxSeconds = 30;
    options.seed = 1;
    testing::internal::CaptureStdout();
    const int status = RunHeadless(options);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("] waiting on the offline dialog"), std::string::npos) << out;
    EXPECT_NE(out.find("gave up after 30 s of game time, 0 pair(s) found, waiting on the offline "
                       "dialog"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("done;"), std::string::npos);
}

// Tuning that brings a pop-up up at once (an advertisement pop-up at every pair, the free lens
// with no wait): the player passes each with its button, and so does the run.
TEST(HeadlessRunCourse, PopUpsThatTuningBringsAtOnceArePassedAndTheStageIsWon) {
    struct Case {
        const char* key;
        const char* says;
    } cases[] = {{"ad_interval", "continue on the advertisement pop-up"},
                 {"present_glass_second", "take the free lens"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TestSupport::TempFolder folder;
        std::filesystem::copy(MARROWBY_RESOURCE_DIR "/server", folder / "server",
                              std::filesystem::copy_options::recursive);
        const std::string tuning = folder / "server/commarrowbyhiddenpairs/config_def1.0.0.json";
        nlohmann::ordered_json values = nlohmann::ordered_json::parse(*Engine::ReadFile(tuning));
        values[c.key] = 0;
        ASSERT_TRUE(Engine::WriteFileAtomic(tuning, values.dump()));
        Loopback::LocalServer server;
        ASSERT_TRUE(server.Start(folder / "server"));
        HeadlessOptions options;
        options.dataDir = folder / "data";
        options.serverUrl = TestSupport::UrlOf(server, "/");
        options.maxSeconds = 120;
        options.seed = 1;
        testing::internal::CaptureStdout();
        const int status = RunHeadless(options);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find(c.says), std::string::npos);
        EXPECT_NE(out.find("stage cleared: you win"), std::string::npos);
    }
}

}  // namespace
