/*
 * Checks the log that stores each SDK call as one JSON object per line, in memory and, when a
 * folder is given, in a file there too. Tests record calls, then compare the file's content with
 * lines() and Find, or read it back through ReadFile. Trouble with the file goes to a separate
 * engine log, whose messages are counted to show that each problem is reported once and that
 * recording goes on in memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/Log.h"
#include "engine/storage/FileRead.h"
#include "sdk/common/EventLog.h"
#include "support/BadFiles.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::ordered_json;

// Line ends are dropped and a last line without one still counts, so this cannot show whether the
// file ends in a newline; FileText can. A file that cannot be opened gives an empty list.
std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Keeps the text exactly as stored, for checks on the final newline and for searches over the
// whole file.
std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SdkEventLog, WritesOneObjectPerLineWithTimeSdkCallThenArguments) {
    TestSupport::TempFolder folder;
    double now = 12.5;
    // The clock is asked at each Record, not once at the start: changing `now` between the calls
    // gives the stamps 12.5 and 13.0.
    Sdk::EventLog log(folder.path(), [&] { return now; });
    log.Record("product_analytics", "add_design_event", {{"event_id", "use_glass"}});
    now = 13.0;
    log.Record("attribution", "connect", {{"b", 2}, {"a", "x\ny"}});

    EXPECT_EQ(log.path(), folder / "sdk_events.jsonl");
    std::vector<std::string> lines = FileLines(log.path());
    EXPECT_EQ(lines, log.lines());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(
        lines[0],
        R"({"t":12.5,"sdk":"product_analytics","call":"add_design_event","event_id":"use_glass"})");
    // Argument order is kept, and a newline inside a value cannot split the line.
    EXPECT_EQ(lines[1], R"({"t":13.0,"sdk":"attribution","call":"connect","b":2,"a":"x\ny"})");
    // The closing newline is what lets a later run append without joining its first entry to this
    // one.
    EXPECT_EQ(FileText(log.path()).back(), '\n');
}

TEST(SdkEventLog, AppendsToTheLinesOfAnEarlierRun) {
    TestSupport::TempFolder folder;
    { Sdk::EventLog(folder.path(), {}).Record("s", "first"); }
    // The first log was a temporary and is gone by now, so this one opens a file that already
    // holds a line, as a new run would.
    Sdk::EventLog second(folder.path(), {});
    second.Record("s", "second");

    std::vector<std::string> lines = FileLines(second.path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Json::parse(lines[0])["call"], "first");
    EXPECT_EQ(Json::parse(lines[1])["call"], "second");
    EXPECT_EQ(second.lines().size(), 1u);  // memory holds this run only
}

// A long run (a soak) must not grow: the file keeps every line, memory a recent window only.
TEST(SdkEventLog, MemoryKeepsARecentWindowWhileTheFileKeepsEveryLine) {
    TestSupport::TempFolder folder;
    Sdk::EventLog onDisk(folder.path(), {});
    Sdk::EventLog inMemory("", {});
    // More than the upper bound of 2 * kKeptInMemory, so old lines must have been dropped by the
    // end. Were the constant 100, 307 lines would be written and between 100 and 200 kept.
    const size_t total = 3 * Sdk::EventLog::kKeptInMemory + 7;
    for (size_t i = 0; i < total; ++i) {
        onDisk.Record("s", "call", {{"i", i}});
        inMemory.Record("s", "call", {{"i", i}});
    }
    EXPECT_EQ(FileLines(onDisk.path()).size(), total);
    EXPECT_GE(onDisk.lines().size(), Sdk::EventLog::kKeptInMemory);
    EXPECT_LE(onDisk.lines().size(), 2 * Sdk::EventLog::kKeptInMemory);
    // Lines are dropped from the old end: the newest entry in memory is still the newest in the
    // file, with index total - 1.
    EXPECT_EQ(onDisk.lines().back(), FileLines(onDisk.path()).back());
    EXPECT_EQ(onDisk.Find("s", "call").back()["i"], total - 1);
    EXPECT_EQ(inMemory.lines().size(), total) << "with no file, memory is the only record";
}

TEST(SdkEventLog, SecretsAreMaskedOnDiskAndInMemory) {
    TestSupport::TempFolder folder;
    Sdk::EventLog log(folder.path(), {});
    log.Record("attribution", "transaction",
               {Sdk::Secret("api_key", "K3YK3YK3Y"),
                Sdk::Secret("receipt", "R3C31PT"),
                Sdk::Secret("signature", nullptr),
                {"product_id", "lens_pack"}});

    // Searches the whole file text, so a secret would be found under whatever field it was
    // written.
    std::string text = FileText(log.path());
    EXPECT_EQ(text.find("K3YK3YK3Y"), std::string::npos);
    EXPECT_EQ(text.find("R3C31PT"), std::string::npos);
    // The entry held in memory is masked as well, so nothing that reads the log back can recover
    // the values.
    Json entry = log.Find("attribution", "transaction").at(0);
    EXPECT_EQ(entry["api_key"], "***");
    EXPECT_EQ(entry["receipt"], "***");
    EXPECT_TRUE(entry["signature"].is_null());  // no value stays visible as none
    EXPECT_EQ(entry["product_id"], "lens_pack");
}

// The byte 0xff cannot occur in UTF-8, and the JSON library's default dump throws on it. A
// recorded call must not bring down its caller, and the line has to remain parseable.
TEST(SdkEventLog, InvalidUtf8IsWrittenReplacedInsteadOfThrowing) {
    Sdk::EventLog log("", {});
    EXPECT_NO_THROW(log.Record("s", "c", {{"text", std::string("ab\xff")}}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(Json::accept(log.lines()[0]));
}

// A kill mid-line leaves a cut line at the end: the next run starts on a line of its own, and a
// reader skips the cut one with one warning.
TEST(SdkEventLog, ALineCutByAKillIsLeftAloneAndTheNextRunStartsAfreshLine) {
    TestSupport::TempFolder folder;
    // One whole line, then a piece with no newline after it, as an interrupted write leaves
    // behind.
    folder.Write(Sdk::EventLog::kFileName,
                 "{\"t\":1.0,\"sdk\":\"s\",\"call\":\"first\"}\n{\"t\":2.0,\"sd");
    Engine::Log engineLog;
    {
        // Opening the log is what notices the cut line. The scope ends the log before the file is
        // read back.
        Sdk::EventLog log(folder.path(), {}, &engineLog);
        log.Record("s", "second");
    }
    EXPECT_EQ(engineLog.Count("the last line was cut short"), 1u);
    const std::string path = folder / Sdk::EventLog::kFileName;
    // Had the new entry been appended straight to the cut piece, both would form one broken line
    // and this entry would be lost too. The time is 0.0 because the log was given an empty clock.
    EXPECT_EQ(FileLines(path).back(), R"({"t":0.0,"sdk":"s","call":"second"})");
    const std::vector<Json> read = Sdk::EventLog::ReadFile(path, &engineLog);
    // The file now has three lines: the whole one, the cut one and the new one. Only the middle
    // one is skipped, and the order of the others is kept.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]["call"], "first");
    EXPECT_EQ(read[1]["call"], "second");
    EXPECT_EQ(engineLog.Count("1 broken line(s) skipped"), 1u);
    // A whole file is opened without a word.
    { Sdk::EventLog again(folder.path(), {}, &engineLog); }
    // Still the one warning from the first opening. The broken line remains in the file, but the
    // file now ends in a newline, and only the end matters when opening.
    EXPECT_EQ(engineLog.Count("cut short"), 1u);
}

TEST(SdkEventLog, EmptyFolderKeepsLinesInMemoryOnly) {
    Sdk::EventLog log("", {});
    log.Record("s", "c");
    EXPECT_EQ(log.path(), "");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SdkEventLog, UnwritableFolderIsReportedOnceAndMemoryStillRecords) {
    TestSupport::TempFolder folder;
    // A plain file stands where the log's folder should be, so no log file can be created beneath
    // it.
    folder.Write("taken", "a file, not a folder");
    Engine::Log engineLog;
    Sdk::EventLog log(folder / "taken", {}, &engineLog);
    log.Record("s", "a");
    log.Record("s", "b");

    // Two calls were recorded but one message came, so a lasting failure does not flood the engine
    // log with a line per call.
    EXPECT_EQ(engineLog.Count("SDK event log"), 1u);
    EXPECT_EQ(log.lines().size(), 2u);
}

// Neither writing nor reading waits on a pipe or runs on without end in a device.
TEST(SdkEventLog, WhatIsNoRegularFileIsReportedOnceAndNeitherBlocksNorReadsOn) {
    for (const TestSupport::BadFile& bad : TestSupport::BadFiles()) {
        SCOPED_TRACE(bad.name);
        TestSupport::TempFolder folder;
        const std::string path = folder / Sdk::EventLog::kFileName;
        // Puts the unsuitable file at the very path that the log uses, so both the reader and the
        // writer below run into it.
        bad.plant(path, Engine::kMaxEventLogBytes);
        Engine::Log engineLog;
        EXPECT_TRUE(Sdk::EventLog::ReadFile(path, &engineLog).empty());
        // bad.name doubles as the wording of the report, so each kind has to be named correctly,
        // not merely refused.
        EXPECT_EQ(engineLog.Count("Not read: " + path + " is " + bad.name), 1u);
        // Forgets the reader's message, so that the counts below belong to the writer alone.
        engineLog.Clear();
        Sdk::EventLog log(folder.path(), {}, &engineLog);
        log.Record("s", "a");
        EXPECT_EQ(log.lines().size(), 1u);
        // A file past the read limit is still one to append to.
        EXPECT_EQ(engineLog.Count("not written"), std::string(bad.name) == "larger than" ? 0u : 1u);
    }
}

// Entry 2 shares only the call and entry 3 only the SDK, so neither may appear. Entries 1 and 4
// match on both and come back in the order they were recorded.
TEST(SdkEventLog, FindMatchesBothSdkAndCall) {
    Sdk::EventLog log("", {});
    log.Record("a", "x", {{"n", 1}});
    log.Record("b", "x", {{"n", 2}});
    log.Record("a", "y", {{"n", 3}});
    log.Record("a", "x", {{"n", 4}});

    std::vector<Json> found = log.Find("a", "x");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]["n"], 1);
    EXPECT_EQ(found[1]["n"], 4);
}

}  // namespace
