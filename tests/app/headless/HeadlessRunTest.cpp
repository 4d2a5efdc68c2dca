// The headless run's checks of its options, made before anything is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/headless/HeadlessRun.h"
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

}  // namespace
