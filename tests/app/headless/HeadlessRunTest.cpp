// The headless run's checks of its options, made before anything is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/headless/HeadlessRun.h"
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

}  // namespace
