// The window program's exit status says, as the headless run's does, whether the progress was kept.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/window/WindowRun.h"
#include "support/TempFolder.h"

namespace {

TEST(WindowExitStatus, ARunWhoseProgressIsNotKeptEndsWithThree) {
    struct Case {
        const char* name;
        bool blocked;  // a folder where the preference store's file belongs
        int status;
    } cases[] = {{"kept", false, 0}, {"store not writable", true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder data;
        if (c.blocked) std::filesystem::create_directories(data / "prefs.db/x");
        WindowRunOptions options;
        options.game.dataDir = data.path();
        options.game.serverUrl = "http://127.0.0.1:9/";  // nothing answers; two frames pass first
        options.frames = 2;
        options.host.fixedStep = true;
        EXPECT_EQ(RunWindow(options), c.status);
    }
}

}  // namespace
