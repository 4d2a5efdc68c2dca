// The --ads script reader: numbers out of bounds are refused, and a refused script leaves the data
// folder untouched.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/headless/HeadlessRun.h"
#include "app/run/AdScript.h"
#include "support/BadFiles.h"
#include "support/TempFolder.h"

namespace {

// Scripts go through a real ads.json in a temporary folder: the first two tests pass it to
// ReadAdScript, where an empty result means refused and the callback collects what was said. The
// last test hands the path to RunHeadless and sees the refusal only as the return value 2 and a
// missing data folder.
TEST(AdsBotScript, RefusesNumbersNoRunCouldPlayOut) {
    struct Case {
        const char* json;
        bool taken;
    } cases[] = {
        {R"({"interstitial": {"loadDelay": 2.5, "timeOnScreen": 0, "revenue": 0.02}})", true},
        {R"({"rewarded": {"loadDelay": 600, "timeOnScreen": 600, "revenue": 0}})", true},
        {R"({"interstitial": {"loadDelay": 1e308}})", false},
        {R"({"rewarded": {"timeOnScreen": 1e308}})", false},
        {R"({"banner": {"loadDelay": -1}})", false},
        {R"({"interstitial": {"revenue": -0.5}})", false},
        {R"({"interstitial": {"revenue": 1e300}})", false},
    };
    TestSupport::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        folder.Write("ads.json", c.json);
        std::vector<std::string> said;
        auto script =
            ReadAdScript(folder / "ads.json", [&](const std::string& l) { said.push_back(l); });
        EXPECT_EQ(script.has_value(), c.taken);
        // Exactly one line per refusal and silence otherwise: a loadDelay of 600 gives 0 lines, -1
        // gives 1.
        EXPECT_EQ(said.size(), c.taken ? 0u : 1u);
    }
}

TEST(AdsBotScript, WhatIsNoRegularFileIsRefusedWithOneLineSayingWhatItIs) {
    for (const TestSupport::BadFile& bad : TestSupport::BadFiles()) {
        SCOPED_TRACE(bad.name);
        // A new folder for each kind, so nothing planted earlier occupies ads.json.
        TestSupport::TempFolder folder;
        bad.plant(folder / "ads.json", kMaxAdScriptBytes);
        std::vector<std::string> said;
        EXPECT_FALSE(
            ReadAdScript(folder / "ads.json", [&](const std::string& l) { said.push_back(l); }));
        // Must stop the test on failure, since said[0] is read next.
        ASSERT_EQ(said.size(), 1u);
        // Searching back from position 0 matches only at the start, so 0 means the line begins
        // with this text; its ending stays free.
        EXPECT_EQ(said[0].rfind("--ads: Not read: " + folder / "ads.json" + " is " + bad.name, 0),
                  0u)
            << said[0];
    }
}

TEST(AdsBotScript, ARefusedScriptEndsTheRunBeforeTheDataFolderIsMade) {
    TestSupport::TempFolder folder;
    // 1e308 still fits a double, so it is the size of the number that gets refused.
    folder.Write("ads.json", R"({"interstitial": {"loadDelay": 1e308}})");
    HeadlessOptions options;
    options.dataDir = folder / "data";
    options.adsScript = folder / "ads.json";
    EXPECT_EQ(RunHeadless(options), 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "data"));
}

}  // namespace
